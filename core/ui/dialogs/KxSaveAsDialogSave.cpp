// "保存" of the save-as dialog: the file name from the current choices, the
// folder (the default one or the save-file dialog) and the full path handed
// to the facade.

#include "KxSaveAsDialog.h"

#include "IKxCorelDRAWUI.h"
#include "KxCategoryInfo.h"
#include "KxPartsprop.h"
#include "KxProductInfo.h"
#include "KxShownText.h"
#include "KxUser.h"
#include "ui_KxSaveAsDialog.h"
#include "kxplatform/Clock.h"
#include "widgets/KxCraftItemBox.h"

#include <shlobj.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>

using KxUI::Models::KxUser;

namespace {

QString Local(const char* text) { return QString::fromLocal8Bit(text ? text : ""); }

// A path to quote in a box (`local` its ANSI form): it holds the catalogue's
// names, of any length, so it is cut as the service's own texts are and the
// box lays out at once; a path of a readable length is shown as it is.
QString ShownPath(const QString& path, const QByteArray& local) {
  const std::string whole = local.toStdString();
  const std::string shown = KxI::KxShownText(whole);
  return shown == whole ? path : QString::fromLocal8Bit(shown.data(), static_cast<int>(shown.size()));
}

// The user's desktop folder, or nothing when it cannot be read.
QString DesktopFolder() {
  char path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathA(nullptr, CSIDL_DESKTOP | CSIDL_FLAG_DONT_VERIFY, nullptr, SHGFP_TYPE_CURRENT, path)))
    return QString();
  return QString::fromLocal8Bit(path);
}

}  // namespace

template <class T>
T* KxSaveAsDialog::CurrentRecord(QListView* list, int role) const {
  const QModelIndex index = list->currentIndex();
  return index.isValid() ? static_cast<T*>(index.data(role).value<void*>()) : nullptr;
}

template <class T>
T* KxSaveAsDialog::CurrentRecord(QComboBox* combo, int role) const {
  return combo->currentIndex() < 0 ? nullptr : static_cast<T*>(combo->currentData(role).value<void*>());
}

QString KxSaveAsDialog::CraftList() const {
  QStringList crafts;
  for (const KxCraftItemBox* box : craftBoxes_) {
    if (!box->isChecked() || !box->GetCraftInfo()) continue;
    QString text;
    box->GetCraftText(text);
    crafts << Local(box->GetCraftInfo()->Name.Get()) + text;
  }
  return crafts.isEmpty() ? QString::fromUtf8("无") : crafts.join(';');
}

bool KxSaveAsDialog::BuildFileName(QString* name) const {
  KxUser* user = CurrentCompany();
  auto* category = CurrentRecord<KxCategoryInfo>(ui->lv_CategoryList, CategoryRole);
  auto* product = CurrentRecord<KxProductInfo>(ui->lv_ProductList, ProductRole);
  auto* paper = CurrentRecord<KxPartsprop>(ui->lv_PaperList, PaperRole);
  auto* size = CurrentRecord<KxSizeItem>(ui->lv_SizeList, SizeRole);
  auto* quantity = CurrentRecord<KxPartsprop>(ui->lv_NormalQuantityList, NormalQuantityRole);
  if (!quantity) quantity = CurrentRecord<KxPartsprop>(ui->lv_LargeQuantityList, LargeQuantityRole);
  auto* face = CurrentRecord<KxPartsprop>(ui->ddl_FaceType, FaceTypeRole);
  auto* models = CurrentRecord<KxPartsprop>(ui->ddl_CellCount, CellCountRole);
  auto* pieces = CurrentRecord<KxPartsprop>(ui->ddl_PieceCount, PieceCountRole);
  if (!user || !category || !product || !paper || !size || !quantity || !face || !models || !pieces) return false;
  if (ui->txb_ProductRemark->text().isEmpty()) return false;

  QString description = ui->txb_ProductRemark->text();
  if (ui->cb_IsCountSuffix->isChecked()) description = QString("%1_%2").arg(description, ui->cb_IsCountSuffix->text());
  const QStringList pieceTexts = {
      user->GetCompanyName(),
      description,
      Local(category->SaleTypeName_Nvarchar.Get()),
      Local(product->SaleProName_Nvarchar.Get()),
      Local(paper->Value.Get()),
      Local(size->Value.Get()),
      Local(quantity->Value.Get()) + Local(product->Unit.Get()),
      QString::fromUtf8(ui->cb_IsRoughPart->isChecked() ? "是" : "否"),
      Local(face->Value.Get()),
      QString::fromUtf8("%1件").arg(Local(pieces->Value.Get())),
      QString("%1M").arg(Local(models->Value.Get())),
  };
  QString result;
  for (const QString& piece : pieceTexts) result += names_.Sanitize(piece) + "-";
  result += "(" + names_.SanitizeCrafts(CraftList()) + ")";
  const QDate today = kx::CurrentLocalDateTime().date();
  result += QString::asprintf("-%02d.%02d", today.month(), today.day());
  result += ui->rbtn_SavePDF->isChecked() ? ".pdf" : ".cdr";
  *name = names_.ReplaceStars(result);
  return true;
}

void KxSaveAsDialog::OnSave() {
  QString name;
  if (!BuildFileName(&name)) return;
  const QString filter = ui->rbtn_SavePDF->isChecked() ? QString::fromUtf8("Adobe PDF 文件(*.pdf)")
                                                       : QString::fromUtf8("CDR - CorelDRAW(*.cdr)");
  QString path;
  const QString defaultFolder = ui->txb_DefautPath->text();
  if (ui->cb_IsDefautPath->isChecked() && !defaultFolder.isEmpty()) {
    const bool separated = defaultFolder.endsWith('/') || defaultFolder.endsWith('\\');
    path = defaultFolder + (separated ? QString() : QString(QDir::separator())) + name;
  } else {
    if (rememberedFolder_.isEmpty()) rememberedFolder_ = DesktopFolder();
    const QString proposal = QDir::toNativeSeparators(QDir(rememberedFolder_).absoluteFilePath(name));
    const QString chosen = QFileDialog::getSaveFileName(this, QString::fromUtf8("保存"), proposal, filter);
    if (chosen.isEmpty()) return;
    path = QDir::toNativeSeparators(chosen);
    rememberedFolder_ = QDir::toNativeSeparators(QFileInfo(chosen).absolutePath());
  }
  // The save command reads the name into a buffer of its own: a longer one
  // would be lost there, so the user shortens it while the choices are here.
  const QByteArray local = path.toLocal8Bit();
  if (local.size() >= IKxCorelDRAWUI::kSaveFileBufferSize) {
    const QString limit = QString::number(IKxCorelDRAWUI::kSaveFileBufferSize - 1);
    ShowFailure("提示",
                QString::fromUtf8("文件名过长: “%1”有%2字节, 超过%3字节的上限. 请缩短产品说明或选择较短的保存目录.")
                    .arg(ShownPath(path, local), QString::number(local.size()), limit));
    return;
  }
  emit OnCompleted(path);
  Result = KxDialog::Accepted;
  close();
}
