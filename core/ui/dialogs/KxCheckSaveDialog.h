#pragma once
// The check before save: shows an order document's name and the result of
// its page check, lets the operator mark a colour and write a remark (from
// remembered phrases), correct an album's model size and confirm with "保存".

#include "windows/KxDialog.h"

#include <kxplatform/WinTypes.h>

#include <QString>

#include <memory>
#include <vector>

class QButtonGroup;
class QListWidget;
class QRadioButton;

namespace Ui {
class KxCheckSaveDialog;
}

class KxCheckSaveDialog : public KxDialog {
  Q_OBJECT

 public:
  static constexpr int kColors = 8;

  KxCheckSaveDialog(HWND host, IKxCorelDRAWUI* owner, QWidget* parent = nullptr,
                    Qt::WindowFlags flags = Qt::WindowFlags());
  ~KxCheckSaveDialog() override;

  // Refresh only changes the message, the save button and the size group
  // (the texts and the phrase list are then ignored).
  void SetData(const QString& documentName, const QString& colorCode, const QString& remark,
               const std::vector<QString>& remarks, const QString& checkMessage, bool saveAllowed, bool isAlbum,
               double modelWidth, double modelHeight, bool refreshOnly);
  void AddRemarkItem(const QString& text);

 signals:
  void OnCompleted(QString szColor, QString szRemark);
  void OnModifyed(DOUBLE dModelW, DOUBLE dModelH);
  void OnChangeRemark(QString szRemark, bool bSave);

 public slots:
  void OnSave();
  void OnModify();
  void LightGrayChecked();
  void RedChecked();
  void GreenChecked();
  void BlueChecked();
  void BlackChecked();
  void CyanChecked();
  void PinkChecked();
  void YellowChecked();
  void OnAddRemark();
  void deleteRemark(QString str);
  void showRemark(QString str);

 private:
  void SetupUi();
  void RetranslateUi();
  void CheckColor(int id);
  // The phrase goes to the end of the remark, after a comma when there is one.
  void AppendToRemark(const QString& text);

  QButtonGroup* colorGroup_ = nullptr;
  QRadioButton* colorRadios_[kColors] = {};
  QString colorCodes_[kColors];
  QListWidget* remarkList_ = nullptr;
  std::vector<QString> remarks_;

  // The form from KxCheckSaveDialog.ui; its widgets are the dialog's children.
  std::unique_ptr<Ui::KxCheckSaveDialog> ui;
};
