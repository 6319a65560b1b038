// Freed memory stays with the program.
//
// By default the C library gives blocks of a few hundred kilobytes and more
// back to the system as soon as they are freed (a block of its own for each,
// or the heap cut back at its top), and takes them again on the next call:
// every page of a filter's picture, an undo level's files or a decoded BMP
// then costs a page fault, each call, which on a busy or virtual machine
// costs several microseconds a page.  Set before anything else runs, so
// that the program, its tests and its benchmarks alike keep what they free
// and reuse it, as an image library's arena does: blocks up to 32 MB come
// from the heap, and up to 64 MB freed at its top stay there.  Larger
// pictures (up to the 256 MB limit of one) still have their own mapping,
// handed back when freed, and what is kept never exceeds what the program
// once held.
#include <malloc.h>

namespace {

[[gnu::constructor]] void KeepFreedMemory() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

}  // namespace
