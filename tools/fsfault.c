/* A preload library for the crash and error sweeps: it counts the calls
 * that open, write, rename, remove, flush or cut files under one folder,
 * and can kill the program just before the N-th one or make the N-th
 * write-type one fail.
 *
 *   LD_PRELOAD=.../fsfault.so
 *   FSFAULT_PROGRAM=name     only the process of this name counts
 *   FSFAULT_DIR=/folder      only calls on paths under it count (and
 *                            writes and flushes on files opened there)
 *   FSFAULT_MODE=count       count only (the default)
 *               =kill        SIGKILL just before the FSFAULT_N-th counted call
 *               =fail        the FSFAULT_N-th counted write-type call fails
 *                            with FSFAULT_ERRNO (ENOSPC, the default, EIO,
 *                            or EROFS for a folder gone read-only); with
 *                            FSFAULT_STICKY=path every later write-type
 *                            call fails as well while that file exists
 *   FSFAULT_COARSE_DIR=/f    the times stat, lstat, fstat, fstatat and statx
 *                            report of files under this folder are cut to
 *                            whole seconds, as on ext4 with small inodes or
 *                            many network shares (FSFAULT_COARSE=2: to even
 *                            seconds, as FAT keeps them); works in any
 *                            FSFAULT_MODE and whatever FSFAULT_DIR is (a
 *                            program may name the folder and step itself
 *                            with fsfault_set_coarse)
 *   FSFAULT_REPORT=file      the totals by kind at the end of the run
 *                            ("total N", "writes N", "openat N", ...), and a
 *                            line "kill N kind path" or "fail N kind path"
 *                            where the run was stopped or a call failed
 *   FSFAULT_TRACE=file       every counted call, one line each:
 *                            "N W kind path" (W: 1 for a write-type call)
 *
 * Write-type calls: opens for writing or creation, temporary files,
 * write, rename, link, fsync/fdatasync, ftruncate, mkdir and the removals
 * (unlink, unlinkat, rmdir, remove).  A full disk (ENOSPC) lets a removal
 * through: the failure then comes at the first write-type call from the
 * N-th on that it can hit.
 * The program (or a tool) may read the counts through fsfault_calls() and
 * fsfault_writes(), stop counting for a while with fsfault_pause(1), and
 * name the fault a failing call gives with fsfault_set_errno(EROFS) (a
 * folder gone read-only also refuses removals), found with dlsym.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

enum Kind { kOpenat, kWrite, kRename, kRenameat2, kUnlink, kFsync, kFtruncate, kMkdir, kKinds };
static const char* const kKindNames[kKinds] = {"openat", "write", "rename", "renameat2", "unlink", "fsync",
                                               "ftruncate", "mkdir"};

static pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;
static int g_ready;
static char g_dir[PATH_MAX];
static size_t g_dirLen;
static char g_realDir[PATH_MAX];
static size_t g_realDirLen;
static enum { kCount, kKill, kFail } g_mode;
static long g_n;
static int g_errno = ENOSPC;
static const char* g_sticky;
static const char* g_report;
static int g_traceFd = -1;
static long g_calls, g_writes;
static long g_byKind[kKinds];
static int g_failedOnce;
static int g_paused;
#define kMaxFd 4096
static unsigned char g_tracked[kMaxFd];

#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

static ssize_t RawWrite(int fd, const void* p, size_t n) {
  static ssize_t (*w)(int, const void*, size_t);
  if (!w) w = REAL(write);
  return w(fd, p, n);
}

static void Init(void) {
  if (g_ready) return;
  g_ready = 1;
  const char* dir = getenv("FSFAULT_DIR");
  if (dir && *dir) {
    snprintf(g_dir, sizeof g_dir, "%s", dir);
    g_dirLen = strlen(g_dir);
    while (g_dirLen > 1 && g_dir[g_dirLen - 1] == '/') g_dir[--g_dirLen] = 0;
    if (realpath(g_dir, g_realDir)) g_realDirLen = strlen(g_realDir);
  }
  const char* mode = getenv("FSFAULT_MODE");
  if (mode && !strcmp(mode, "kill")) g_mode = kKill;
  if (mode && !strcmp(mode, "fail")) g_mode = kFail;
  const char* n = getenv("FSFAULT_N");
  g_n = n ? atol(n) : 0;
  const char* e = getenv("FSFAULT_ERRNO");
  if (e && !strcmp(e, "EIO")) g_errno = EIO;
  if (e && !strcmp(e, "EROFS")) g_errno = EROFS;
  g_sticky = getenv("FSFAULT_STICKY");
  if (g_sticky && !*g_sticky) g_sticky = NULL;
  g_report = getenv("FSFAULT_REPORT");
  const char* trace = getenv("FSFAULT_TRACE");
  if (trace && *trace) {
    int (*o)(const char*, int, ...) = REAL(open);
    g_traceFd = o(trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  }
}

static int Under(const char* path, const char* dir, size_t len) {
  return len > 0 && !strncmp(path, dir, len) && (path[len] == '/' || path[len] == 0);
}

/* The absolute form of path (relative to dirfd), without resolving links
 * other than the folder's own. */
static int Watched(int dirfd, const char* path) {
  Init();
  if (!g_dirLen || !path || g_paused) return 0;
  char full[2 * PATH_MAX + 2];
  if (path[0] == '/') {
    snprintf(full, sizeof full, "%s", path);
  } else {
    char base[PATH_MAX];
    if (dirfd == AT_FDCWD) {
      if (!getcwd(base, sizeof base)) return 0;
    } else {
      char link[64];
      snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
      ssize_t k = readlink(link, base, sizeof base - 1);
      if (k < 0) return 0;
      base[k] = 0;
    }
    snprintf(full, sizeof full, "%s/%s", base, path);
  }
  return Under(full, g_dir, g_dirLen) || Under(full, g_realDir, g_realDirLen);
}

static void Say(const char* line) {
  if (g_report && *g_report) {
    int (*o)(const char*, int, ...) = REAL(open);
    int fd = o(g_report, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
      RawWrite(fd, line, strlen(line));
      close(fd);
    }
  }
}

static void WriteTotals(void) {
  char buf[1024];
  int at = snprintf(buf, sizeof buf, "total %ld\nwrites %ld\n", g_calls, g_writes);
  for (int k = 0; k < kKinds; ++k) at += snprintf(buf + at, sizeof buf - (size_t)at, "%s %ld\n", kKindNames[k], g_byKind[k]);
  Say(buf);
}

/* Only one process counts: the one named FSFAULT_PROGRAM (any, when not
 * set), so that the library passes through a wrapper such as timeout(1);
 * the programs it starts run without the library. */
__attribute__((constructor)) static void AtStart(void) {
  Init();
  const char* only = getenv("FSFAULT_PROGRAM");
  if (only && *only && strcmp(only, program_invocation_short_name) != 0) {
    g_dirLen = g_realDirLen = 0;
    return;
  }
  unsetenv("LD_PRELOAD");
}

__attribute__((destructor)) static void AtEnd(void) {
  if (g_ready && g_mode == kCount && g_dirLen) WriteTotals();
}

/* Counts one call; returns 0 to go on, an errno value to fail it. */
static int Step(enum Kind kind, int writeType, const char* what, const char* path) {
  /* No disk refuses a removal for want of room. */
  const int failable = writeType && !(kind == kUnlink && g_errno == ENOSPC);
  pthread_mutex_lock(&g_lock);
  const long n = ++g_calls;
  const long w = writeType ? ++g_writes : g_writes;
  ++g_byKind[kind];
  char line[PATH_MAX + 128];
  if (g_traceFd >= 0) {
    snprintf(line, sizeof line, "%ld %d %s %s\n", n, writeType, what, path ? path : "?");
    RawWrite(g_traceFd, line, strlen(line));
  }
  int fail = 0;
  if (g_mode == kKill && n == g_n) {
    snprintf(line, sizeof line, "kill %ld %s %s\n", n, what, path ? path : "?");
    Say(line);
    WriteTotals();
    raise(SIGKILL);
  }
  if (g_mode == kFail && failable) {
    if (w >= g_n && !g_failedOnce) {
      fail = g_errno;
      g_failedOnce = 1;
      snprintf(line, sizeof line, "fail %ld %s %s\n", w, what, path ? path : "?");
      Say(line);
    } else if (g_failedOnce && g_sticky && access(g_sticky, F_OK) == 0) {
      fail = g_errno;
      snprintf(line, sizeof line, "fail-again %ld %s %s\n", w, what, path ? path : "?");
      Say(line);
    }
  }
  pthread_mutex_unlock(&g_lock);
  return fail;
}

static void Track(int fd, int on) {
  if (fd >= 0 && fd < kMaxFd) g_tracked[fd] = (unsigned char)on;
}
static int Tracked(int fd) { return fd >= 0 && fd < kMaxFd && g_tracked[fd]; }

static const char* FdPath(int fd, char* buf, size_t size) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t k = readlink(link, buf, size - 1);
  if (k < 0) return "?";
  buf[k] = 0;
  return buf;
}

/* ---- opens ---- */

static int OpenCommon(int dirfd, const char* path, int flags, mode_t mode, int at) {
  const int watched = Watched(dirfd, path);
  if (watched) {
    const int writing = (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
    const int e = Step(kOpenat, writing, at ? "openat" : "open", path);
    if (e) {
      errno = e;
      return -1;
    }
  }
  static int (*real)(int, const char*, int, ...);
  if (!real) real = REAL(openat);
  const int fd = real(dirfd, path, flags, mode);
  if (fd >= 0) Track(fd, watched);
  return fd;
}

#define MODE_ARG(flags)                                \
  mode_t mode = 0;                                     \
  if ((flags) & (O_CREAT | __O_TMPFILE)) {             \
    va_list ap;                                        \
    va_start(ap, flags);                               \
    mode = (mode_t)va_arg(ap, int);                    \
    va_end(ap);                                        \
  }

int open(const char* path, int flags, ...) {
  MODE_ARG(flags);
  return OpenCommon(AT_FDCWD, path, flags, mode, 0);
}
int open64(const char* path, int flags, ...) {
  MODE_ARG(flags);
  return OpenCommon(AT_FDCWD, path, flags, mode, 0);
}
int openat(int dirfd, const char* path, int flags, ...) {
  MODE_ARG(flags);
  return OpenCommon(dirfd, path, flags, mode, 1);
}
int openat64(int dirfd, const char* path, int flags, ...) {
  MODE_ARG(flags);
  return OpenCommon(dirfd, path, flags, mode, 1);
}
int creat(const char* path, mode_t mode) { return OpenCommon(AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC, mode, 0); }
int creat64(const char* path, mode_t mode) { return OpenCommon(AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC, mode, 0); }

static FILE* FopenCommon(const char* path, const char* how, FILE* (*real)(const char*, const char*)) {
  const int watched = Watched(AT_FDCWD, path);
  if (watched) {
    const int e = Step(kOpenat, how[0] != 'r' || strchr(how, '+') != NULL, "fopen", path);
    if (e) {
      errno = e;
      return NULL;
    }
  }
  FILE* f = real(path, how);
  if (f) Track(fileno(f), watched);
  return f;
}
FILE* fopen(const char* path, const char* how) {
  static FILE* (*real)(const char*, const char*);
  if (!real) real = REAL(fopen);
  return FopenCommon(path, how, real);
}
FILE* fopen64(const char* path, const char* how) {
  static FILE* (*real)(const char*, const char*);
  if (!real) real = REAL(fopen64);
  return FopenCommon(path, how, real);
}

/* mkstemp and its kin open inside the C library, out of our reach: the
 * call itself is counted. */
static int TempCommon(char* tmpl, int flags, int suffix, int which) {
  const int watched = Watched(AT_FDCWD, tmpl);
  if (watched) {
    const int e = Step(kOpenat, 1, "mkstemp", tmpl);
    if (e) {
      errno = e;
      return -1;
    }
  }
  int fd;
  switch (which) {
    case 0: fd = REAL(mkstemp)(tmpl); break;
    case 1: fd = REAL(mkostemp)(tmpl, flags); break;
    default: fd = REAL(mkstemps)(tmpl, suffix); break;
  }
  if (fd >= 0) Track(fd, watched);
  return fd;
}
int mkstemp(char* t) { return TempCommon(t, 0, 0, 0); }
int mkstemp64(char* t) { return TempCommon(t, 0, 0, 0); }
int mkostemp(char* t, int flags) { return TempCommon(t, flags, 0, 1); }
int mkostemp64(char* t, int flags) { return TempCommon(t, flags, 0, 1); }
int mkstemps(char* t, int suffix) { return TempCommon(t, 0, suffix, 2); }
int mkstemps64(char* t, int suffix) { return TempCommon(t, 0, suffix, 2); }

int close(int fd) {
  Track(fd, 0);
  static int (*real)(int);
  if (!real) real = REAL(close);
  return real(fd);
}

int dup(int fd) {
  static int (*real)(int);
  if (!real) real = REAL(dup);
  const int d = real(fd);
  if (d >= 0) Track(d, Tracked(fd));
  return d;
}

/* ---- writes on files opened under the folder ---- */

static int FdStep(int fd, enum Kind kind, const char* what) {
  Init();
  if (!Tracked(fd) || g_paused) return 0;
  char buf[PATH_MAX];
  return Step(kind, 1, what, FdPath(fd, buf, sizeof buf));
}

ssize_t write(int fd, const void* p, size_t n) {
  const int e = FdStep(fd, kWrite, "write");
  if (e) {
    errno = e;
    return -1;
  }
  return RawWrite(fd, p, n);
}
ssize_t pwrite(int fd, const void* p, size_t n, off_t at) {
  const int e = FdStep(fd, kWrite, "pwrite");
  if (e) {
    errno = e;
    return -1;
  }
  return REAL(pwrite)(fd, p, n, at);
}
ssize_t pwrite64(int fd, const void* p, size_t n, off_t at) {
  const int e = FdStep(fd, kWrite, "pwrite");
  if (e) {
    errno = e;
    return -1;
  }
  return REAL(pwrite64)(fd, p, n, at);
}
ssize_t writev(int fd, const struct iovec* v, int count) {
  const int e = FdStep(fd, kWrite, "writev");
  if (e) {
    errno = e;
    return -1;
  }
  return REAL(writev)(fd, v, count);
}
ssize_t sendfile(int out, int in, off_t* at, size_t n) {
  const int e = FdStep(out, kWrite, "sendfile");
  if (e) {
    errno = e;
    return -1;
  }
  return REAL(sendfile)(out, in, at, n);
}
ssize_t sendfile64(int out, int in, off_t* at, size_t n) { return sendfile(out, in, at, n); }
ssize_t copy_file_range(int in, off_t* inAt, int out, off_t* outAt, size_t n, unsigned flags) {
  const int e = FdStep(out, kWrite, "copy_file_range");
  if (e) {
    errno = e;
    return -1;
  }
  return REAL(copy_file_range)(in, inAt, out, outAt, n, flags);
}
int fsync(int fd) {
  const int e = FdStep(fd, kFsync, "fsync");
  if (e) {
    errno = e;
    return -1;
  }
  return REAL(fsync)(fd);
}
int fdatasync(int fd) {
  const int e = FdStep(fd, kFsync, "fdatasync");
  if (e) {
    errno = e;
    return -1;
  }
  return REAL(fdatasync)(fd);
}
int ftruncate(int fd, off_t size) {
  const int e = FdStep(fd, kFtruncate, "ftruncate");
  if (e) {
    errno = e;
    return -1;
  }
  return REAL(ftruncate)(fd, size);
}
int ftruncate64(int fd, off_t size) { return ftruncate(fd, size); }

/* ---- names ---- */

static int PathStep(int dirfd, const char* path, enum Kind kind, int writeType, const char* what) {
  if (!Watched(dirfd, path)) return 0;
  return Step(kind, writeType, what, path);
}
static int PairStep(int fromFd, const char* from, int toFd, const char* to, enum Kind kind, const char* what) {
  if (Watched(toFd, to)) return Step(kind, 1, what, to);
  if (Watched(fromFd, from)) return Step(kind, 1, what, from);
  return 0;
}

int truncate(const char* path, off_t size) {
  const int e = PathStep(AT_FDCWD, path, kFtruncate, 1, "truncate");
  if (e) {
    errno = e;
    return -1;
  }
  return REAL(truncate)(path, size);
}
int rename(const char* from, const char* to) {
  const int e = PairStep(AT_FDCWD, from, AT_FDCWD, to, kRename, "rename");
  if (e) {
    errno = e;
    return -1;
  }
  return REAL(rename)(from, to);
}
int renameat(int fromFd, const char* from, int toFd, const char* to) {
  const int e = PairStep(fromFd, from, toFd, to, kRename, "renameat");
  if (e) {
    errno = e;
    return -1;
  }
  return REAL(renameat)(fromFd, from, toFd, to);
}
int renameat2(int fromFd, const char* from, int toFd, const char* to, unsigned flags) {
  const int e = PairStep(fromFd, from, toFd, to, kRenameat2, "renameat2");
  if (e) {
    errno = e;
    return -1;
  }
  return REAL(renameat2)(fromFd, from, toFd, to, flags);
}
int link(const char* from, const char* to) {
  const int e = PairStep(AT_FDCWD, from, AT_FDCWD, to, kRename, "link");
  if (e) {
    errno = e;
    return -1;
  }
  return REAL(link)(from, to);
}
int linkat(int fromFd, const char* from, int toFd, const char* to, int flags) {
  const int e = PairStep(fromFd, from, toFd, to, kRename, "linkat");
  if (e) {
    errno = e;
    return -1;
  }
  return REAL(linkat)(fromFd, from, toFd, to, flags);
}
int unlink(const char* path) {
  const int e = PathStep(AT_FDCWD, path, kUnlink, 1, "unlink");
  if (e) {
    errno = e;
    return -1;
  }
  return REAL(unlink)(path);
}
int unlinkat(int dirfd, const char* path, int flags) {
  const int e = PathStep(dirfd, path, kUnlink, 1, (flags & AT_REMOVEDIR) ? "rmdir" : "unlinkat");
  if (e) {
    errno = e;
    return -1;
  }
  return REAL(unlinkat)(dirfd, path, flags);
}
int rmdir(const char* path) {
  const int e = PathStep(AT_FDCWD, path, kUnlink, 1, "rmdir");
  if (e) {
    errno = e;
    return -1;
  }
  return REAL(rmdir)(path);
}
int remove(const char* path) {
  const int e = PathStep(AT_FDCWD, path, kUnlink, 1, "remove");
  if (e) {
    errno = e;
    return -1;
  }
  return REAL(remove)(path);
}
int mkdir(const char* path, mode_t mode) {
  const int e = PathStep(AT_FDCWD, path, kMkdir, 1, "mkdir");
  if (e) {
    errno = e;
    return -1;
  }
  return REAL(mkdir)(path, mode);
}
int mkdirat(int dirfd, const char* path, mode_t mode) {
  const int e = PathStep(dirfd, path, kMkdir, 1, "mkdirat");
  if (e) {
    errno = e;
    return -1;
  }
  return REAL(mkdirat)(dirfd, path, mode);
}

/* The counts so far, for the program that runs under the library. */
long fsfault_calls(void) { return g_calls; }
long fsfault_writes(void) { return g_writes; }
/* While paused (a tool looking at the files between two actions) nothing
 * counts. */
void fsfault_pause(int on) { g_paused = on; }
/* The fault the failing calls give from now on. */
void fsfault_set_errno(int e) { g_errno = e; }

/* ---- coarse file times (FSFAULT_COARSE_DIR) ---- */

static char g_coarseDir[PATH_MAX];
static size_t g_coarseLen;
static char g_coarseReal[PATH_MAX];
static size_t g_coarseRealLen;
static long g_coarseStep = 1;
static int g_coarseReady;

static void CoarseFolder(const char* dir) {
  g_coarseLen = g_coarseRealLen = 0;
  if (!dir || !*dir) return;
  snprintf(g_coarseDir, sizeof g_coarseDir, "%s", dir);
  g_coarseLen = strlen(g_coarseDir);
  while (g_coarseLen > 1 && g_coarseDir[g_coarseLen - 1] == '/') g_coarseDir[--g_coarseLen] = 0;
  if (realpath(g_coarseDir, g_coarseReal)) g_coarseRealLen = strlen(g_coarseReal);
}

static void CoarseInit(void) {
  if (g_coarseReady) return;
  g_coarseReady = 1;
  CoarseFolder(getenv("FSFAULT_COARSE_DIR"));
  const char* step = getenv("FSFAULT_COARSE");
  if (step && atol(step) > 1) g_coarseStep = atol(step);
}

/* From now on the times of files under `dir` are cut to `step` seconds (a
 * step longer than the run makes them stand still). */
void fsfault_set_coarse(const char* dir, long step) {
  g_coarseReady = 1;
  CoarseFolder(dir);
  g_coarseStep = step > 1 ? step : 1;
}

/* The file dirfd/path (or the file open as dirfd, for an empty path) lies
 * under the coarse folder. */
static int CoarseFile(int dirfd, const char* path, int emptyPath) {
  CoarseInit();
  if (!g_coarseLen || !path) return 0;
  char full[2 * PATH_MAX + 2];
  char link[64];
  if (path[0] == '/') {
    snprintf(full, sizeof full, "%s", path);
  } else if (!*path && emptyPath) {
    snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
    const ssize_t k = readlink(link, full, sizeof full - 1);
    if (k < 0) return 0;
    full[k] = 0;
  } else {
    char base[PATH_MAX];
    if (dirfd == AT_FDCWD) {
      if (!getcwd(base, sizeof base)) return 0;
    } else {
      snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
      const ssize_t k = readlink(link, base, sizeof base - 1);
      if (k < 0) return 0;
      base[k] = 0;
    }
    snprintf(full, sizeof full, "%s/%s", base, path);
  }
  return Under(full, g_coarseDir, g_coarseLen) || Under(full, g_coarseReal, g_coarseRealLen);
}

static void CoarseTime(struct timespec* t) {
  t->tv_sec -= t->tv_sec % g_coarseStep;
  t->tv_nsec = 0;
}

static void CoarseStatx(struct statx_timestamp* t) {
  t->tv_sec -= t->tv_sec % g_coarseStep;
  t->tv_nsec = 0;
}

#define COARSE_STAT(st)          \
  do {                           \
    CoarseTime(&(st)->st_atim); \
    CoarseTime(&(st)->st_mtim); \
    CoarseTime(&(st)->st_ctim); \
  } while (0)

/* One interposer of the stat family: the real call, then the times cut
 * where the file lies under the coarse folder. */
#define COARSE_WRAP(name, params, args, dirfd, path, empty)             \
  int name params {                                                   \
    const int r = REAL(name) args;                                    \
    if (r == 0 && CoarseFile(dirfd, path, empty)) COARSE_STAT(st);    \
    return r;                                                         \
  }
COARSE_WRAP(stat, (const char* path, struct stat* st), (path, st), AT_FDCWD, path, 0)
COARSE_WRAP(stat64, (const char* path, struct stat64* st), (path, st), AT_FDCWD, path, 0)
COARSE_WRAP(lstat, (const char* path, struct stat* st), (path, st), AT_FDCWD, path, 0)
COARSE_WRAP(lstat64, (const char* path, struct stat64* st), (path, st), AT_FDCWD, path, 0)
COARSE_WRAP(fstat, (int fd, struct stat* st), (fd, st), fd, "", 1)
COARSE_WRAP(fstat64, (int fd, struct stat64* st), (fd, st), fd, "", 1)
COARSE_WRAP(fstatat, (int dirfd, const char* path, struct stat* st, int flags),
            (dirfd, path, st, flags), dirfd, path, flags & AT_EMPTY_PATH)
COARSE_WRAP(fstatat64, (int dirfd, const char* path, struct stat64* st, int flags),
            (dirfd, path, st, flags), dirfd, path, flags & AT_EMPTY_PATH)
int statx(int dirfd, const char* path, int flags, unsigned mask, struct statx* sx) {
  const int r = REAL(statx)(dirfd, path, flags, mask, sx);
  if (r == 0 && CoarseFile(dirfd, path, flags & AT_EMPTY_PATH)) {
    CoarseStatx(&sx->stx_atime);
    CoarseStatx(&sx->stx_btime);
    CoarseStatx(&sx->stx_ctime);
    CoarseStatx(&sx->stx_mtime);
  }
  return r;
}
