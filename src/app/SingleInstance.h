#pragma once
// One running copy per user and program folder.  The running copy listens
// on a local socket that only its user can reach; a later start connects,
// hands over the path of the file it was started with, waits for the answer
// and ends.  No window is looked for by its title and no key is sent.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace gly {

// The socket's full path: in $XDG_RUNTIME_DIR when it is the user's own
// private folder, else in the system's temporary folder; the name carries
// the user's id and a digest of the program folder.
QString RunningCopySocketPath();

// A start of the program: when a copy is already running, hands it the
// files (existing files, as absolute paths), each on its own in their order,
// or, without a file, says "This programme is running.".  The running copy
// answers as soon as it holds a file (it keeps what it holds in a queue file
// in the program folder until it has opened it, for the next start should it
// end first).  A copy that ends without taking a file leaves it to this
// start, which looks again: when no copy answers now, it goes on to be the
// running copy itself.  A copy that says nothing within a few seconds
// (stopped, hung) is not waited for: the files are named in
// kNoAnswerMessage.  Returns true when this copy must end;
// false when it goes on as the running copy (then StartListening follows),
// `files` left holding the files it opens itself.  A file that cannot be
// handed over is named in kNotHandedOverMessage.
//
// The running copy holds a lock on the file Running.lock in the program
// folder for its whole run (the kernel lets go when it ends, also after a
// crash).  A start that finds no copy on its socket but that lock held (a
// copy with another runtime folder works on the folder) says
// kFolderInUseMessage and must end, the store untouched.  Where no lock is
// to be had the start goes on as without one.
bool HandToRunningCopy(QStringList& files);

// The running copy starts to listen (a socket left by a copy that crashed is
// replaced).  Every path handed over later brings the main window forward
// (bringForward) and is opened through LoadExternalFile.  Returns whether it
// listens.
bool StartListening(std::function<void()> bringForward);
// Stops listening and removes the socket, and lets go of the program
// folder (the exit; tests).
void StopListening();
bool IsListening();

// The message a later start sends: "GLY1", the path's length in UTF-8 bytes
// (32 bits, little-endian) and the path.  ParseHandOver returns the path of
// a complete, well-formed message (an absolute path of at most
// kMaxHandOverBytes bytes, no NUL), an empty string for a malformed one and
// nothing while bytes are missing.
inline constexpr int kMaxHandOverBytes = 16384;
QByteArray BuildHandOver(const QString& path);
std::optional<QString> ParseHandOver(const QByteArray& bytes);

// The start's single-instance step: HandToRunningCopy.  True when this copy
// must end without touching the slots or the settings.
bool SecondCopyMustEnd(QStringList& files);

inline const QString kRunningMessage = QStringLiteral("This programme is running.");
inline const QString kNotHandedOverMessage =
    QStringLiteral("The running copy of the programme did not take this file:");
// A start that finds another copy working on the program folder and no
// socket of it to hand over to: the folder is named (and the files of the
// command line, unopened), and this copy ends.
inline const QString kFolderInUseMessage =
    QStringLiteral("Another copy of the programme is running on this program folder:");
inline const QString kFilesNotOpenedMessage = QStringLiteral("These files were not opened:");
inline const QString kNoAnswerMessage =
    QStringLiteral("The running copy of the programme does not answer; it did not take these files:");

}  // namespace gly
