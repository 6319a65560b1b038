/*
 * Checks whether the outside programs and Python modules that tests rely on are present, and fails
 * the calling test with install hints when they are not. Probe turns each Outside piece into an
 * empty string when it is present, or into a one-line hint when it is not. MissingOutside caches
 * each result for the whole process and joins the distinct hints with "; ". For pieces that run
 * inside Python, it checks the interpreter first. HaveOutside reports the missing pieces as a
 * failure at the caller's location. RunReadImage and ReadImagePixels call it before running
 * readimage.py, and the latter turns the output into pixel strings.
 */
#include "Outside.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <map>

#include "TestSupport.h"

namespace gly::test {

namespace {

// The interpreter comes from this fixed path for the probes and for readimage.py alike.
const QString kPython = QStringLiteral("/usr/bin/python3");

bool Executable(const QString& path) { return QFileInfo(path).isExecutable(); }
bool OnPath(const QString& name) { return !QStandardPaths::findExecutable(name).isEmpty(); }

// Runs the script through -c and returns RunProgram's exit code, with the output in out.
int Python(const QString& script, QString* out) { return RunProgram(kPython, {QStringLiteral("-c"), script}, out); }

// The lines for gdk-pixbuf: its Python binding, then the loaders.
QString ProbeGdkPixbuf() {
  QString out;
  // The script prints one marker word: nogi, notypelib, or formats followed by the loader names.
  // simplified() folds the newlines, so the words split on single spaces.
  Python(QStringLiteral("try:\n"
                        "    import gi\n"
                        "except ImportError:\n"
                        "    print('nogi'); raise SystemExit\n"
                        "try:\n"
                        "    gi.require_version('GdkPixbuf', '2.0')\n"
                        "    from gi.repository import GdkPixbuf\n"
                        "except Exception:\n"
                        "    print('notypelib'); raise SystemExit\n"
                        "print('formats', *[f.get_name() for f in GdkPixbuf.Pixbuf.get_formats()])\n"),
         &out);
  const QStringList words = out.simplified().split(QLatin1Char(' '));
  if (words.value(0) == QLatin1String("nogi")) return QStringLiteral("Python cannot import gi: install python3-gi");
  // Any other first word gives this hint: notypelib, or empty output when the interpreter could
  // not run.
  if (words.value(0) != QLatin1String("formats"))
    return QStringLiteral("Python cannot load GdkPixbuf: install gir1.2-gdkpixbuf-2.0");
  QStringList lines;
  // Each missing loader adds its own line. For example, a missing ico loader gives "gdk-pixbuf
  // cannot read ICO: …". When all three are present the result is empty.
  for (const char* loader : {"png", "gif", "ico"})
    if (!words.contains(QLatin1String(loader)))
      lines << QStringLiteral("gdk-pixbuf cannot read %1: install libgdk-pixbuf-2.0-0").arg(QString(loader).toUpper());
  return lines.join(QStringLiteral("; "));
}

// ImageMagick's coders as "NAME" -> "rw+" from `convert -list format`.
std::map<QString, QString> MagickCoders() {
  std::map<QString, QString> coders;
  QString out;
  // When convert fails, the map stays empty. ProbeMagick then lists every coder it uses as
  // missing.
  if (RunProgram(QStringLiteral("/usr/bin/convert"), {QStringLiteral("-list"), QStringLiteral("format")}, &out) != 0)
    return coders;
  // Matches a capitalised coder name with an optional trailing *, skips one word, then captures
  // the three-character mode. A line such as "  PNG* PNG  rw-  …" gives coders["PNG"] = "rw-".
  static const QRegularExpression line(QStringLiteral("^\\s*([A-Z0-9]+)\\*?\\s+\\S+\\s+([r-][w-][+-])\\s"));
  for (const QString& l : out.split(QLatin1Char('\n'))) {
    const auto m = line.match(l);
    if (m.hasMatch()) coders[m.captured(1)] = m.captured(2);
  }
  return coders;
}

QString ProbeMagick(bool wmf) {
  // Both tools must be executable under /usr/bin. The first one missing ends the probe.
  for (const char* tool : {"convert", "identify"})
    if (!Executable(QStringLiteral("/usr/bin/") + tool))
      return QStringLiteral("%1 not found: install imagemagick").arg(tool);
  // static: convert is asked only once per process, on the first call that gets past the tool
  // check. The WMF and the plain probe share the result.
  static const std::map<QString, QString> coders = MagickCoders();
  // The mode letter must occur in the captured string, so a '-' in its place counts as missing.
  auto has = [&](const char* name, char mode) {
    const auto it = coders.find(QLatin1String(name));
    return it != coders.end() && it->second.contains(QLatin1Char(mode));
  };
  // The WMF probe asks only whether WMF can be read.
  if (wmf)
    return has("WMF", 'r') ? QString() : QStringLiteral("identify cannot read WMF: install libmagickcore-6.q16-6-extra");
  // The coders the tests use; all come with ImageMagick's core library.
  const std::pair<const char*, char> used[] = {{"PNG", 'r'},  {"PNG", 'w'},  {"GIF", 'r'},  {"BMP", 'w'},
                                               {"BMP3", 'w'}, {"JPEG", 'r'}, {"WBMP", 'r'}, {"RGBA", 'w'}};
  QStringList lines;
  // Each coder and mode pair adds its own line. A PNG coder that can neither read nor write gives
  // two lines.
  for (const auto& [name, mode] : used)
    if (!has(name, mode))
      lines << QStringLiteral("convert cannot %1 %2: install libmagickcore-6.q16-6")
                   .arg(mode == 'r' ? QStringLiteral("read") : QStringLiteral("write"), QLatin1String(name));
  return lines.join(QStringLiteral("; "));
}

QString Probe(Outside piece) {
  switch (piece) {
    case Outside::Python3: {
      QString out;
      // Passes only if the interpreter is executable and the import exits with 0.
      return Executable(kPython) && Python(QStringLiteral("import io, os, random, struct, subprocess, tempfile, zlib"),
                                           &out) == 0
                 ? QString()
                 : QStringLiteral("/usr/bin/python3 cannot run: install python3");
    }
    case Outside::Pillow: {
      QString out;
      // A missing plugin and a failed feature check both end in a nonzero exit, and so in the same
      // hint.
      return Python(QStringLiteral("from PIL import Image, IcoImagePlugin, WmfImagePlugin, features\n"
                                   "assert all(features.check(f) for f in ('jpg', 'libtiff', 'zlib'))"),
                    &out) == 0
                 ? QString()
                 : QStringLiteral("Python cannot import PIL: install python3-pil");
    }
    case Outside::GdkPixbuf: return ProbeGdkPixbuf();
    case Outside::Icotool:
      return OnPath(QStringLiteral("icotool")) ? QString() : QStringLiteral("icotool not found: install icoutils");
    case Outside::Wrestool:
      return OnPath(QStringLiteral("wrestool")) ? QString() : QStringLiteral("wrestool not found: install icoutils");
    case Outside::Magick: return ProbeMagick(false);
    case Outside::MagickWmf: return ProbeMagick(true);
    case Outside::Pngcheck:
      return OnPath(QStringLiteral("pngcheck")) ? QString() : QStringLiteral("pngcheck not found: install pngcheck");
    case Outside::File: return OnPath(QStringLiteral("file")) ? QString() : QStringLiteral("file not found: install file");
    case Outside::Xclip: return OnPath(QStringLiteral("xclip")) ? QString() : QStringLiteral("xclip not found: install xclip");
    case Outside::Xprop: return OnPath(QStringLiteral("xprop")) ? QString() : QStringLiteral("xprop not found: install x11-utils");
    case Outside::Wmctrl: return OnPath(QStringLiteral("wmctrl")) ? QString() : QStringLiteral("wmctrl not found: install wmctrl");
    case Outside::Xdotool:
      return OnPath(QStringLiteral("xdotool")) ? QString() : QStringLiteral("xdotool not found: install xdotool");
    case Outside::Pdftoppm: return OnPath(QStringLiteral("pdftoppm")) ? QString() : QStringLiteral("pdftoppm not found: install poppler-utils");
    case Outside::XdgMime:
      return OnPath(QStringLiteral("xdg-mime")) ? QString() : QStringLiteral("xdg-mime not found: install xdg-utils");
    case Outside::DesktopFileValidate:
      return OnPath(QStringLiteral("desktop-file-validate"))
                 ? QString()
                 : QStringLiteral("desktop-file-validate not found: install desktop-file-utils");
    case Outside::UpdateDesktopDatabase:
      return OnPath(QStringLiteral("update-desktop-database"))
                 ? QString()
                 : QStringLiteral("update-desktop-database not found: install desktop-file-utils");
    case Outside::XdgUserDir:
      return OnPath(QStringLiteral("xdg-user-dir")) ? QString()
                                                    : QStringLiteral("xdg-user-dir not found: install xdg-user-dirs");
    case Outside::Openssl:
      return OnPath(QStringLiteral("openssl")) ? QString() : QStringLiteral("openssl not found: install openssl");
    case Outside::UpdateMimeDatabase:
      return OnPath(QStringLiteral("update-mime-database"))
                 ? QString()
                 : QStringLiteral("update-mime-database not found: install shared-mime-info");
    case Outside::Gio:
      return OnPath(QStringLiteral("gio")) ? QString() : QStringLiteral("gio not found: install libglib2.0-bin");
  }
  return QString();
}

bool NeedsPython(Outside piece) {
  // The pieces probed inside the interpreter, which cannot be checked without it.
  return piece == Outside::Python3 || piece == Outside::Pillow || piece == Outside::GdkPixbuf;
}

void FailAt(const std::source_location& where, const QString& line) {
  // GTEST_FAIL_AT records the failure at the caller's file and line. Its return leaves only
  // FailAt, so the caller carries on and returns its own value.
  GTEST_FAIL_AT(where.file_name(), static_cast<int>(where.line())) << line.toStdString();
}

}  // namespace

QString MissingOutside(const std::vector<Outside>& needs) {
  // Each piece is probed at most once per process. A tool installed during the run is not seen by
  // later tests.
  static std::map<Outside, QString> seen;
  auto lookFor = [](Outside piece) {
    auto it = seen.find(piece);
    if (it == seen.end()) it = seen.emplace(piece, Probe(piece)).first;
    return it->second;
  };
  QStringList lines;
  for (Outside piece : needs) {
    // Without the interpreter the modules cannot be looked for.
    QString line = NeedsPython(piece) ? lookFor(Outside::Python3) : QString();
    if (line.isEmpty()) line = lookFor(piece);
    // Identical hints are kept once, so {Pillow, GdkPixbuf} without Python gives a single line.
    if (!line.isEmpty() && !lines.contains(line)) lines << line;
  }
  return lines.join(QStringLiteral("; "));
}

bool HaveOutside(const std::vector<Outside>& needs, std::source_location where) {
  const QString missing = MissingOutside(needs);
  if (missing.isEmpty()) return true;
  FailAt(where, missing);
  return false;
}

std::vector<Outside> ReaderNeeds(const QString& reader, const QString& path) {
  // Other reader names need Pillow alone.
  std::vector<Outside> needs{Outside::Pillow};  // every reader ends in Pillow
  // "gdk" replaces the list rather than adding to it, so it needs GdkPixbuf alone.
  if (reader == QLatin1String("gdk")) needs = {Outside::GdkPixbuf};
  if (reader == QLatin1String("icotool")) needs.push_back(Outside::Icotool);
  if (reader == QLatin1String("magick")) {
    needs.push_back(Outside::Magick);
    // The check ignores case, so "A.WMF" also adds the WMF coder check.
    if (path.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive)) needs.push_back(Outside::MagickWmf);
  }
  return needs;
}

int RunReadImage(const QString& reader, const QString& path, QString* out, std::source_location where) {
  // The failure is already reported at the caller. -1 marks this case apart from the script's exit
  // codes, and out receives the hint, taken from the cache.
  if (!HaveOutside(ReaderNeeds(reader, path), where)) {
    if (out) *out = MissingOutside(ReaderNeeds(reader, path));
    return -1;
  }
  // The script takes the reader name, then the image path.
  return RunProgram(kPython, {QStringLiteral(GLYPHORA_TEST_DATA "/../support/readimage.py"), reader, path}, out);
}

QStringList ReadImagePixels(const QString& reader, const QString& path, std::source_location where) {
  QString out;
  const int code = RunReadImage(reader, path, &out, where);
  // -1 was already reported in HaveOutside, so only the script's own failures are reported here,
  // for example "magick (exit 2): …".
  if (code != 0) {
    if (code != -1) FailAt(where, reader + QStringLiteral(" (exit ") + QString::number(code) + QStringLiteral("): ") + out);
    return {};
  }
  QStringList rows = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // The first non-empty line is dropped. Each remaining row splits on spaces and is appended in
  // order, giving one flat list of pixel strings.
  if (!rows.isEmpty()) rows.removeFirst();
  QStringList pixels;
  for (const QString& row : rows) pixels += row.split(QLatin1Char(' '));
  return pixels;
}

QString IcotoolHotSpot(const QString& path) {
  QString list;
  // When icotool fails, its output comes back in place of the hot spot pair.
  if (RunProgram(QStringLiteral("icotool"), {QStringLiteral("-l"), path}, &list) != 0) return list;
  const auto value = [&list](const QString& key) {
    const qsizetype at = list.indexOf(key);
    // Takes the text after the key, up to the next space, or "?" when the key is absent. The
    // listing "--hotspot-x=3 --hotspot-y=5" gives "3 5".
    return at < 0 ? QStringLiteral("?") : list.mid(at + key.size()).section(QLatin1Char(' '), 0, 0).trimmed();
  };
  return value(QStringLiteral("--hotspot-x=")) + " " + value(QStringLiteral("--hotspot-y="));
}

}  // namespace gly::test
