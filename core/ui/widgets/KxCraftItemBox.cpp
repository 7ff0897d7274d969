/*
 * Builds one craft row: a zero-margin row holding the check box, then an inner row into which
 * SetCraftInfo adds a label and a combo per craft option. Each combo item carries a pointer to its
 * craft value. A user click on the check box goes through setChecked, which enables or disables
 * every combo and emits CraftItemClicked. GetCraftText and MatchCraft work only on the shown label
 * and item texts, so the caption written as name plus ':' is what MatchCraft compares against.
 * Option records are heap-allocated and freed in the destructor, while the widgets are Qt children
 * of the box.
 */
#include "KxCraftItemBox.h"

#include "KxCraftInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVariant>

namespace {

// A null text becomes an empty string, so a null craft gets the caption ":".
QString Local(const char* text) { return QString::fromLocal8Bit(text ? text : ""); }

}  // namespace

KxCraftItemBox::KxCraftItemBox(QWidget* parent) : QWidget(parent) {
  setObjectName("KxCraftItemBox");
  resize(102, 17);
  horizontalLayout_ = new QHBoxLayout(this);
  horizontalLayout_->setObjectName("horizontalLayout");
  horizontalLayout_->setSpacing(0);
  horizontalLayout_->setContentsMargins(0, 0, 0, 0);
  cb_CraftText = new QCheckBox(this);
  cb_CraftText->setObjectName("cb_CraftText");
  QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  policy.setHorizontalStretch(0);
  cb_CraftText->setSizePolicy(policy);
  cb_CraftText->setStyleSheet(QString::fromUtf8("font: 10pt \"宋体\";"));
  cb_CraftText->setText(QString::fromUtf8("123："));
  horizontalLayout_->addWidget(cb_CraftText);
  hLayout_ = new QHBoxLayout();
  hLayout_->setObjectName("hLayout");
  hLayout_->setSpacing(6);
  hLayout_->setContentsMargins(-1, -1, 10, -1);
  horizontalLayout_->addLayout(hLayout_);
  // clicked fires only on user action, so the programmatic setChecked in SetCraftInfo emits
  // nothing.
  connect(cb_CraftText, &QCheckBox::clicked, this, &KxCraftItemBox::setChecked);
}

KxCraftItemBox::~KxCraftItemBox() { qDeleteAll(options_); }

int KxCraftItemBox::SetCraftInfo(KxCraftInfo* craft) {
  craft_ = craft;
  // Combos start enabled only when the craft is selected by default.
  const bool selected = craft && craft->DefSelected;
  cb_CraftText->setChecked(selected);
  cb_CraftText->setText(Local(craft ? craft->Name.Get() : nullptr) + ":");
  // A null craft leaves the box unchecked with no options added.
  if (!craft) return 0;
  for (KxCraftPropInfo* prop : craft->Props) {
    auto* label = new QLabel(Local(prop->Name.Get()), this);
    // Catalogue texts are shown as they are, never as rich text.
    label->setTextFormat(Qt::PlainText);
    hLayout_->addWidget(label);
    auto* combo = new QComboBox(this);
    for (KxCraftPropValue* value : prop->Values)
      combo->addItem(Local(value->Name.Get()), QVariant::fromValue(static_cast<void*>(value)));
    combo->setEnabled(selected);
    hLayout_->addWidget(combo);
    connect(cb_CraftText, &QCheckBox::clicked, combo, &QComboBox::setEnabled);
    options_.append(new Option{label, combo});
  }
  return options_.size();
}

bool KxCraftItemBox::isChecked() const { return cb_CraftText->isChecked(); }

void KxCraftItemBox::setChecked(bool checked) {
  cb_CraftText->setChecked(checked);
  for (Option* option : options_) option->combo->setEnabled(checked);
  emit CraftItemClicked(this, checked);
}

// The comma goes before each entry once text is non-empty, and the whole text is bracketed. For
// options A=a and B=b, an empty text becomes "[A-a,B-b]", and an incoming "X" becomes
// "[X,A-a,B-b]".
void KxCraftItemBox::GetCraftText(QString& text) const {
  for (const Option* option : options_) {
    if (!text.isEmpty()) text += ",";
    text += option->label->text() + "-" + option->combo->currentText();
  }
  text = "[" + text + "]";
}

bool KxCraftItemBox::MatchCraft(const QString& craftName, const QStringList& values) {
  // Another craft's name never matches, not even with no values to find.
  if (cb_CraftText->text().compare(craftName + ":", Qt::CaseInsensitive) != 0) return false;
  int matched = 0;
  {
    for (const QString& entry : values) {
      // With no dash, the entry is both option and value name: "Gloss" needs an option "Gloss"
      // with a value "Gloss". With "A-b-c", the option is "A" and the value is "b-c".
      const int dash = entry.indexOf('-');
      const QString optionName = dash < 0 ? entry : entry.left(dash);
      const QString valueName = dash < 0 ? entry : entry.mid(dash + 1);
      for (Option* option : options_) {
        // Options whose combo has no items can never match.
        if (option->label->text().compare(optionName, Qt::CaseInsensitive) != 0 || option->combo->count() == 0)
          continue;
        for (int i = 0; i < option->combo->count(); ++i) {
          if (option->combo->itemText(i).compare(valueName, Qt::CaseInsensitive) == 0) {
            option->combo->setCurrentIndex(i);
            ++matched;
            break;
          }
        }
      }
    }
  }
  // Values found earlier stay selected even on failure. For {"A-a","B-x"} with no x, A is set to
  // a, matched is 1 ≠ 2, and the result is false. An empty list gives 0 == 0, which checks the
  // box.
  if (matched != values.size()) return false;
  setChecked(true);
  return true;
}
