#pragma once
// One finishing craft in the save-as dialog: a check box captioned with the
// craft's name, then a label and a combo per craft option. It writes its
// chosen options as "[A-a,B-b]" for the file name and can select them
// again from such a text.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
struct KxCraftInfo;

class KxCraftItemBox : public QWidget {
  Q_OBJECT

 public:
  explicit KxCraftItemBox(QWidget* parent);
  ~KxCraftItemBox() override;

  // Fills the box from a craft (not owned; the catalogue cache keeps it);
  // returns the number of options shown.
  int SetCraftInfo(KxCraftInfo* craft);
  KxCraftInfo* GetCraftInfo() const { return craft_; }

  bool isChecked() const;
  // Appends "[option-value,...]" for the chosen values to text.
  void GetCraftText(QString& text) const;
  // Selects the values of a parsed text and checks the box when every one
  // was found; letter case is ignored.
  bool MatchCraft(const QString& craftName, const QStringList& values);

 signals:
  void CraftItemClicked(KxCraftItemBox* pCraftItem, bool checked = false);

 public slots:
  // Sets the check state and the combos' enabled state; always emits
  // CraftItemClicked, also when nothing changed.
  void setChecked(bool isChecked);

 private:
  struct Option {
    QLabel* label;
    QComboBox* combo;
  };

  KxCraftInfo* craft_ = nullptr;
  QList<Option*> options_;
  QHBoxLayout* horizontalLayout_ = nullptr;
  QCheckBox* cb_CraftText = nullptr;
  QHBoxLayout* hLayout_ = nullptr;
};
