#pragma once
// Associations: the desktop's record of which program opens a file type, as
// the association dialog reads and writes it: string values under keys
// ("<.ext>", "<ProgID>", "<ProgID>\shell\open\command", "<ProgID>\DefaultIcon").
//
// The program installs XdgAssociations, which keeps the user's own files
// only: a type's opener is its [Default Applications] line in
// $XDG_CONFIG_HOME/mimeapps.list, the program's ProgIDs are the one desktop
// entry $XDG_DATA_HOME/applications/glyphora.desktop, and a type the MIME
// database lacks gets a type of ours in $XDG_DATA_HOME/mime/packages.
// Taking a type puts the program in front of the type's listed openers and
// lists the type in the entry; giving it back takes exactly that off again,
// and the entry goes with the last type, so that the user's files end as
// they were.
// Tests install MemoryAssociations, a plain table of keys.
#include <QMap>
#include <QString>
#include <QStringList>

namespace gly {

// The ProgIDs of the program begin with this.
inline constexpr char kOwnProgIdPrefix[] = "VovovozuRoredo.";

class Associations {
 public:
  virtual ~Associations() = default;
  // The default value of a key; "" when the key or the value is missing.
  virtual QString GetString(const QString& key) = 0;
  // Sets the default value of a key, creating it; false when it failed.
  virtual bool SetString(const QString& key, const QString& value) = 0;
  // Takes back whatever of an extension's types the program still holds
  // while another opener is the extension's default, and leaves that
  // opener as it is; false when a write failed.  A table of keys holds
  // nothing beside the extension's own key.
  virtual bool Release(const QString&) { return true; }
  // The name a person knows the opener of a ProgID by (a desktop entry's
  // Name); "" when there is none, and the opener's command stands for it.
  virtual QString OpenerName(const QString&) { return QString(); }

  static Associations& Current();
  // Installs one (not owned); nullptr goes back to the user's desktop.
  static void Install(Associations* a);
};

class MemoryAssociations : public Associations {
 public:
  QString GetString(const QString& key) override { return keys.value(key); }
  bool SetString(const QString& key, const QString& value) override {
    if (failing.contains(key)) return false;
    keys[key] = value;
    return true;
  }
  QMap<QString, QString> keys;
  QStringList failing;  // keys whose writes fail
};

class XdgAssociations : public Associations {
 public:
  // program: the absolute path of the program the desktop entry starts
  // ("" for this program's own).
  explicit XdgAssociations(QString program = QString());
  QString GetString(const QString& key) override;
  bool SetString(const QString& key, const QString& value) override;
  bool Release(const QString& ext) override;
  // The Name of the desktop entry (the program's own entry for its ProgIDs).
  QString OpenerName(const QString& progId) override;

  // The MIME types of an extension (".ico"): the database's, with their
  // aliases, or the type of ours made for it; empty when it has none yet.
  QStringList MimeTypesOf(const QString& ext) const;
  // The desktop id that opens a MIME type, in the XDG order; "" when none.
  static QString DefaultFor(const QString& mimeType);
  // The Exec line of the entry that carries a desktop id, without its
  // field codes; "" when there is none.
  static QString CommandOf(const QString& desktopId);
  // The Exec value for a program path: quoted only where the desktop
  // entry format needs it, then "%F": several files chosen at once come to one
  // start of the program, in their order.
  static QString ExecLine(const QString& program);

 private:
  bool TakeType(const QString& ext, const QString& progId);
  bool GiveBack(const QString& ext, const QString& desktopId);
  QString MakeOwnType(const QString& ext);
  bool DropOwnType(const QString& ext);
  QString program_;
  QMap<QString, QString> descriptions_;  // ProgID: its description
};

inline constexpr char kDesktopId[] = "glyphora.desktop";

}  // namespace gly
