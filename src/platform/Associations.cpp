#include "platform/Associations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "platform/ProgramIcon.h"
#include "platform/SafeFile.h"

namespace gly {

namespace {

Associations* g_installed = nullptr;

const QString kDefaultSection = QStringLiteral("[Default Applications]");
const QString kOwnTypePrefix = QStringLiteral("application/x-glyphora-");

QString ConfigHome() { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); }
QString DataHome() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }
QString MimeAppsList() { return ConfigHome() + QStringLiteral("/mimeapps.list"); }
QString DesktopFile() { return DataHome() + QStringLiteral("/applications/") + QLatin1String(kDesktopId); }
QString OwnTypesFile() { return DataHome() + QStringLiteral("/mime/packages/glyphora.xml"); }

QStringList ReadLines(const QString& path) {
  QByteArray bytes;
  if (!ReadWholeFile(path, bytes, 4 << 20)) return {};
  QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

bool WriteLines(const QString& path, const QStringList& lines) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  return SafeWriteFile(path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()).ok;
}

// The value of `key` in the group `group` of a desktop-style file; "" when none.
QString GroupValue(const QStringList& lines, const QString& group, const QString& key) {
  bool in = false;
  const QString prefix = key + QLatin1Char('=');
  for (const QString& raw : lines) {
    const QString line = raw.trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      in = line == group;
    } else if (in && line.startsWith(prefix)) {
      return line.mid(prefix.size()).trimmed();
    }
  }
  return QString();
}

// A desktop entry's file among the data folders; "" when none.  An id with
// a "/" or a NUL names no file there.
QString FindDesktopFile(const QString& id) {
  if (id.isEmpty() || id.contains(QLatin1Char('/')) || id.contains(QChar(0))) return QString();
  for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    const QString path = dir + QStringLiteral("/applications/") + id;
    if (QFileInfo(path).isFile()) return path;
  }
  return QString();
}

// The first listed desktop id of a MIME type in one list file that exists.
QString ListedDefault(const QString& path, const QString& mimeType, const QString& group) {
  const QString value = GroupValue(ReadLines(path), group, mimeType);
  for (const QString& id : value.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (!FindDesktopFile(id.trimmed()).isEmpty()) return id.trimmed();
  return QString();
}

// The user's mimeapps.list as it stands: its lines, and whether its last
// line ends with a line break, so that a file the program gives back holds
// the bytes it held before.
struct ListFile {
  bool exists = false;
  bool finalBreak = true;
  QStringList lines;
};

ListFile ReadList() {
  ListFile f;
  QByteArray bytes;
  f.exists = QFileInfo(MimeAppsList()).isFile();
  if (!f.exists || !ReadWholeFile(MimeAppsList(), bytes, 4 << 20)) return f;
  f.finalBreak = bytes.isEmpty() || bytes.endsWith('\n');
  f.lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
  if (!f.lines.isEmpty() && f.lines.last().isEmpty()) f.lines.removeLast();
  return f;
}

bool WriteList(const ListFile& f) {
  if (!f.exists) return !QFileInfo::exists(MimeAppsList()) || QFile::remove(MimeAppsList());
  QDir().mkpath(QFileInfo(MimeAppsList()).absolutePath());
  QString text = f.lines.join(QLatin1Char('\n'));
  if (f.finalBreak && !f.lines.isEmpty()) text += QLatin1Char('\n');
  return SafeWriteFile(MimeAppsList(), text.toUtf8()).ok;
}

// Calls visit(index, key, valueStart) for every line of [Default Applications];
// valueStart is where the value begins, right after the "=" (a claim put
// there is read by every reader, also by those that take blanks literally).
template <typename Visit>
void EachDefaultLine(const QStringList& lines, Visit visit) {
  bool in = false;
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      in = line == kDefaultSection;
      continue;
    }
    const int eq = static_cast<int>(lines[i].indexOf(QLatin1Char('=')));
    if (!in || eq < 0) continue;
    visit(i, lines[i].left(eq).trimmed(), eq + 1);
  }
}

// Whether a list value begins with a desktop id.
bool ClaimedBy(const QString& value, const QString& id) {
  return value.startsWith(id + QLatin1Char(';')) || value.trimmed() == id;
}

// The types whose default line in the user's list begins with a desktop id.
QStringList ClaimedTypes(const QStringList& mimeTypes, const QString& id) {
  QStringList claimed;
  const ListFile f = ReadList();
  EachDefaultLine(f.lines, [&](int i, const QString& key, int start) {
    if (mimeTypes.contains(key) && ClaimedBy(f.lines[i].mid(start), id) && !claimed.contains(key)) claimed.append(key);
  });
  return claimed;
}

// A desktop id becomes the first opener of each type: it goes in front of a
// type's listed openers, which stay behind it, or a line of its own is
// added.  What this adds to the file itself (the section, the file) is
// returned in `made`: "file", "section" or "".
bool ClaimDefaults(const QStringList& mimeTypes, const QString& id, QString& made) {
  ListFile f = ReadList();
  QStringList pending = mimeTypes;
  const QString claim = id + QLatin1Char(';');
  EachDefaultLine(f.lines, [&](int i, const QString& key, int start) {
    if (!pending.contains(key)) return;
    pending.removeAll(key);
    if (!ClaimedBy(f.lines[i].mid(start), id)) f.lines[i].insert(start, claim);
  });
  made.clear();
  if (pending.isEmpty()) return WriteList(f);
  int section = -1;
  for (int i = 0; i < f.lines.size() && section < 0; ++i)
    if (f.lines[i].trimmed() == kDefaultSection) section = i;
  if (section < 0) {
    made = f.exists ? QStringLiteral("section") : QStringLiteral("file");
    f.exists = true;
    f.lines.append(kDefaultSection);
    section = static_cast<int>(f.lines.size()) - 1;
  }
  for (int k = 0; k < pending.size(); ++k) f.lines.insert(section + 1 + k, pending[k] + QLatin1Char('=') + claim);
  return WriteList(f);
}

// Takes the program's claim off each type: its id leaves the front of the
// list, and a line left without openers goes.  `made` names what the
// program added to the file; it goes too when nothing of the user's is in it.
bool ReleaseDefaults(const QStringList& mimeTypes, const QString& made) {
  ListFile f = ReadList();
  if (!f.exists) return true;
  const QString id = QLatin1String(kDesktopId), claim = id + QLatin1Char(';');
  QList<int> emptied;
  EachDefaultLine(f.lines, [&](int i, const QString& key, int start) {
    if (!mimeTypes.contains(key) || !ClaimedBy(f.lines[i].mid(start), id)) return;
    QString& line = f.lines[i];
    if (line.mid(start).startsWith(claim)) line.remove(start, claim.size());
    else line.truncate(start);
    if (line.mid(start).trimmed().isEmpty()) emptied.prepend(i);
  });
  for (int i : emptied) f.lines.removeAt(i);
  if (!made.isEmpty()) {
    // The section the program added goes once it holds nothing; so does the
    // file the program made.
    int section = -1;
    for (int i = 0; i < f.lines.size(); ++i)
      if (f.lines[i].trimmed() == kDefaultSection) section = i;
    const bool lastAndEmpty = section == static_cast<int>(f.lines.size()) - 1;
    if (section >= 0 && lastAndEmpty) f.lines.removeAt(section);
    if (made == QLatin1String("file") && f.lines.isEmpty()) f.exists = false;
  }
  return WriteList(f);
}

struct OwnType {
  QString type, comment, glob;
};

QList<OwnType> ReadOwnTypes() {
  QList<OwnType> types;
  QFile f(OwnTypesFile());
  if (!f.open(QIODevice::ReadOnly)) return types;
  QXmlStreamReader xml(&f);
  OwnType current;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      if (xml.name() == QLatin1String("mime-type")) current = OwnType{xml.attributes().value("type").toString(), {}, {}};
      else if (xml.name() == QLatin1String("comment")) current.comment = xml.readElementText();
      else if (xml.name() == QLatin1String("glob")) current.glob = xml.attributes().value("pattern").toString();
    } else if (xml.isEndElement() && xml.name() == QLatin1String("mime-type") && !current.type.isEmpty()) {
      types.append(current);
    }
  }
  return types;
}

// An extension fit for a file, MIME or XML name: ASCII letters, digits, "-"
// and "_" after the dot.
bool PlainExtension(const QString& ext) {
  static const QRegularExpression kPlain(QStringLiteral("^\\.[A-Za-z0-9_-]+$"));
  return kPlain.match(ext).hasMatch();
}

}  // namespace

Associations& Associations::Current() {
  static XdgAssociations desktop;
  return g_installed ? *g_installed : desktop;
}

void Associations::Install(Associations* a) { g_installed = a; }

XdgAssociations::XdgAssociations(QString program) : program_(std::move(program)) {}

QString XdgAssociations::ExecLine(const QString& program) {
  static const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
  QString arg = program;
  bool quote = false;
  for (QChar c : program) quote = quote || kReserved.contains(c);
  if (quote) {
    QString q;
    for (QChar c : program) {
      if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
        q += QLatin1Char('\\');
      q += c;
    }
    arg = QLatin1Char('"') + q + QLatin1Char('"');
  }
  arg.replace(QLatin1Char('%'), QStringLiteral("%%"));
  // The string escape of the file comes on top of the quoting.
  arg.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  return arg + QStringLiteral(" %F");
}

QStringList XdgAssociations::MimeTypesOf(const QString& ext) const {
  const QString glob = QLatin1Char('*') + ext.toLower();
  for (const OwnType& t : ReadOwnTypes())
    if (t.glob.toLower() == glob) return {t.type};
  // A type of ours is one while our package lists it.  Qt reads the MIME
  // database again only every few seconds: a type of ours that went a
  // moment ago may still be in its reading, and taking it would leave the
  // extension with a type the database no longer has.
  QStringList types;
  auto take = [&](const QString& name) {
    if (!name.startsWith(kOwnTypePrefix) && !types.contains(name)) types.append(name);
  };
  QMimeDatabase db;
  for (const QMimeType& m : db.mimeTypesForFileName(QStringLiteral("file") + ext)) {
    take(m.name());
    for (const QString& alias : m.aliases()) take(alias);
  }
  return types;
}

QString XdgAssociations::DefaultFor(const QString& mimeType) {
  for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
    const QString id = ListedDefault(dir + QStringLiteral("/mimeapps.list"), mimeType, kDefaultSection);
    if (!id.isEmpty()) return id;
  }
  const QStringList data = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
  for (const QString& dir : data) {
    const QString id = ListedDefault(dir + QStringLiteral("/applications/mimeapps.list"), mimeType, kDefaultSection);
    if (!id.isEmpty()) return id;
  }
  for (const QString& dir : data) {
    const QString id = ListedDefault(dir + QStringLiteral("/applications/defaults.list"), mimeType, kDefaultSection);
    if (!id.isEmpty()) return id;
  }
  return QString();
}

QString XdgAssociations::CommandOf(const QString& desktopId) {
  const QString path = FindDesktopFile(desktopId);
  if (path.isEmpty()) return QString();
  const QString exec = GroupValue(ReadLines(path), QStringLiteral("[Desktop Entry]"), QStringLiteral("Exec"));
  // The string escapes first, then the field codes go ("%%" is a "%").
  QString text;
  for (int i = 0; i < exec.size(); ++i) {
    if (exec[i] == QLatin1Char('\\') && i + 1 < exec.size()) {
      const QChar n = exec[++i];
      text += n == QLatin1Char('s') ? QChar(' ') : n == QLatin1Char('t') ? QChar('\t') : n;
    } else {
      text += exec[i];
    }
  }
  QString out;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('%') && i + 1 < text.size()) {
      if (text[++i] == QLatin1Char('%')) out += QLatin1Char('%');
      continue;
    }
    out += text[i];
  }
  return out.simplified();
}

namespace {

// With no package left in the user's MIME folder, the database built from
// none is only the files update-mime-database writes and empty folders: it
// goes, so that the folder is as it was before the program made a type.  A
// file or folder of anyone else's stays.
void RemoveEmptyDatabase() {
  const QString folder = DataHome() + QStringLiteral("/mime");
  QDir packages(folder + QStringLiteral("/packages"));
  if (!packages.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) return;
  static const char* const kBuilt[] = {"XMLnamespaces", "aliases", "generic-icons", "globs",     "globs2", "icons",
                                       "magic",         "mime.cache", "subclasses", "treemagic", "types",  "version"};
  QDir dir(folder);
  for (const char* name : kBuilt) dir.remove(QLatin1String(name));
  // The media-type folders the types of ours were listed in, now empty.
  for (const QString& sub : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) dir.rmdir(sub);
  QDir().rmdir(folder);
}

// The user's package of types of ours as `types` lists them (the package
// goes when it lists none), and the user's MIME database rebuilt from the
// packages: a program and its arguments, no shell.
bool WriteOwnTypes(const QList<OwnType>& types) {
  QDir().mkpath(QFileInfo(OwnTypesFile()).absolutePath());
  if (types.isEmpty()) {
    if (QFileInfo::exists(OwnTypesFile()) && !QFile::remove(OwnTypesFile())) return false;
  } else {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("mime-info"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    for (const OwnType& t : types) {
      xml.writeStartElement(QStringLiteral("mime-type"));
      xml.writeAttribute(QStringLiteral("type"), t.type);
      xml.writeTextElement(QStringLiteral("comment"), t.comment);
      xml.writeEmptyElement(QStringLiteral("glob"));
      xml.writeAttribute(QStringLiteral("pattern"), t.glob);
      xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    if (!SafeWriteFile(OwnTypesFile(), bytes).ok) return false;
  }
  const bool rebuilt =
      QProcess::execute(QStringLiteral("update-mime-database"), {DataHome() + QStringLiteral("/mime")}) == 0;
  if (types.isEmpty()) RemoveEmptyDatabase();
  return rebuilt;
}

}  // namespace

QString XdgAssociations::MakeOwnType(const QString& ext) {
  if (!PlainExtension(ext)) return QString();
  const QString type = kOwnTypePrefix + ext.mid(1).toLower();
  QList<OwnType> types = ReadOwnTypes();
  QString description = descriptions_.value(QLatin1String(kOwnProgIdPrefix) + ext.mid(1));
  if (description.isEmpty()) description = ext.mid(1) + QStringLiteral(" Files");
  types.append(OwnType{type, description, QLatin1Char('*') + ext.toLower()});
  return WriteOwnTypes(types) ? type : QString();
}

// The type of ours made for an extension goes, so that the database names
// the extension's files as it did before the program took it.
bool XdgAssociations::DropOwnType(const QString& ext) {
  QList<OwnType> types = ReadOwnTypes();
  const QString glob = QLatin1Char('*') + ext.toLower();
  const qsizetype before = types.size();
  types.removeIf([&](const OwnType& t) { return t.glob.toLower() == glob; });
  return types.size() == before || WriteOwnTypes(types);
}

namespace {

const QString kEntryGroup = QStringLiteral("[Desktop Entry]");
const QString kMadeKey = QStringLiteral("X-Glyphora-Made");

QStringList EntryTypes(const QStringList& entry) {
  return GroupValue(entry, kEntryGroup, QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// The program's one desktop entry, serving `types`; `made` remembers what
// the program added to mimeapps.list.
bool WriteEntry(const QString& program, const QStringList& types, const QString& made) {
  QStringList entry = {
      kEntryGroup,
      QStringLiteral("Type=Application"),
      QStringLiteral("Name=Glyphora Editor"),
      QStringLiteral("Comment=Edit icons, cursors and animated cursors"),
      QStringLiteral("Exec=") + XdgAssociations::ExecLine(program),
      QStringLiteral("Icon=") + InstallDesktopIcon(),
      QStringLiteral("Terminal=false"),
      QStringLiteral("NoDisplay=true"),
      QStringLiteral("MimeType=") + types.join(QLatin1Char(';')) + QLatin1Char(';'),
  };
  if (!made.isEmpty()) entry.append(kMadeKey + QLatin1Char('=') + made);
  return WriteLines(DesktopFile(), entry);
}

// The entry as it is, listing only `types`; it goes when it lists none.
bool KeepEntryTypes(QStringList entry, const QStringList& types) {
  if (types.isEmpty()) {
    RemoveDesktopIcon();
    return !QFileInfo::exists(DesktopFile()) || QFile::remove(DesktopFile());
  }
  for (QString& line : entry)
    if (line.trimmed().startsWith(QStringLiteral("MimeType=")))
      line = QStringLiteral("MimeType=") + types.join(QLatin1Char(';')) + QLatin1Char(';');
  return WriteLines(DesktopFile(), entry);
}

// A desktop that caches which entries open which types (mimeinfo.cache in
// the user's applications folder) reads the entry's types again.
void RefreshEntryCache() {
  const QString folder = DataHome() + QStringLiteral("/applications");
  if (QFileInfo(folder + QStringLiteral("/mimeinfo.cache")).isFile())
    QProcess::execute(QStringLiteral("update-desktop-database"), {folder});
}

}  // namespace

bool XdgAssociations::TakeType(const QString& ext, const QString&) {
  QStringList types = MimeTypesOf(ext);
  if (types.isEmpty()) {
    const QString own = MakeOwnType(ext);
    if (own.isEmpty()) return false;
    types = {own};
  }
  // The one desktop entry: every type it has taken so far stays listed.
  const QStringList old = ReadLines(DesktopFile());
  QStringList listed = EntryTypes(old);
  for (const QString& t : types)
    if (!listed.contains(t)) listed.append(t);
  QString made;
  const bool claimed = ClaimDefaults(types, QLatin1String(kDesktopId), made);
  if (made.isEmpty()) made = GroupValue(old, kEntryGroup, kMadeKey);
  const QString program = program_.isEmpty() ? QCoreApplication::applicationFilePath() : program_;
  const bool written = WriteEntry(program, listed, made);
  RefreshEntryCache();
  return claimed && written;
}

bool XdgAssociations::GiveBack(const QString& ext, const QString& desktopId) {
  const QStringList types = MimeTypesOf(ext);
  if (types.isEmpty()) return true;
  const QStringList old = ReadLines(DesktopFile());
  QStringList listed = EntryTypes(old);
  const QStringList held = ClaimedTypes(types, QLatin1String(kDesktopId));
  const bool own = types.first().startsWith(kOwnTypePrefix);
  const qsizetype listedBefore = listed.size();
  for (const QString& t : types) listed.removeAll(t);
  if (held.isEmpty() && listed.size() == listedBefore && !own) return true;  // nothing of it is ours
  // Once the program serves no type, what it added to the list goes too.
  const QString made = GroupValue(old, kEntryGroup, kMadeKey);
  bool ok = ReleaseDefaults(types, listed.isEmpty() ? made : QString());
  // The claim taken off, the type's openers are those from before; a former
  // opener stored elsewhere that they do not bring back (a list written by
  // an older version of the program) is put first again, on the names the
  // program held only: a name the user gave another opener keeps it.
  if (desktopId.endsWith(QLatin1String(".desktop")) && !FindDesktopFile(desktopId).isEmpty() &&
      held.contains(types.first()) && DefaultFor(types.first()) != desktopId) {
    QString ignored;
    ok = ClaimDefaults(held, desktopId, ignored) && ok;
  }
  ok = KeepEntryTypes(old, listed) && ok;
  if (own) ok = DropOwnType(ext) && ok;
  RefreshEntryCache();
  return ok;
}

bool XdgAssociations::Release(const QString& ext) { return !PlainExtension(ext) || GiveBack(ext, QString()); }

QString XdgAssociations::GetString(const QString& key) {
  static const QString kEdit = QStringLiteral("\\shell\\edit\\command"), kOpen = QStringLiteral("\\shell\\open\\command");
  if (key.startsWith(QLatin1Char('.')) && !key.contains(QLatin1Char('\\'))) {
    const QStringList types = MimeTypesOf(key);
    if (types.isEmpty()) return QString();
    const QString id = DefaultFor(types.first());
    return id == QLatin1String(kDesktopId) ? QLatin1String(kOwnProgIdPrefix) + key.mid(1) : id;
  }
  if (key.endsWith(kEdit) || key.endsWith(kOpen)) {
    const QString progId = key.left(key.size() - kEdit.size());
    if (progId.startsWith(QLatin1String(kOwnProgIdPrefix))) return CommandOf(QLatin1String(kDesktopId));
    return CommandOf(progId);
  }
  return descriptions_.value(key);
}

QString XdgAssociations::OpenerName(const QString& progId) {
  const QString id = progId.startsWith(QLatin1String(kOwnProgIdPrefix)) ? QLatin1String(kDesktopId) : progId;
  const QString path = FindDesktopFile(id);
  if (path.isEmpty()) return QString();
  return GroupValue(ReadLines(path), QStringLiteral("[Desktop Entry]"), QStringLiteral("Name"));
}

bool XdgAssociations::SetString(const QString& key, const QString& value) {
  if (key.startsWith(QLatin1Char('.')) && !key.contains(QLatin1Char('\\'))) {
    if (!PlainExtension(key)) return false;
    return value.startsWith(QLatin1String(kOwnProgIdPrefix)) ? TakeType(key, value) : GiveBack(key, value);
  }
  if (!key.contains(QLatin1Char('\\'))) descriptions_[key] = value;  // a ProgID's description
  // The open and edit commands are the desktop entry's one Exec line, and
  // file managers draw the types' own icons: nothing more to write.
  return true;
}

}  // namespace gly
