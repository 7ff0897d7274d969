#pragma once
// One remembered remark phrase in the drop-down list of the check-before-save
// dialog: the phrase and a "×" that deletes it. A click on the phrase asks
// for it to be put into the remark.

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

class CRemarkItem : public QWidget {
  Q_OBJECT

 public:
  explicit CRemarkItem(QWidget* parent = nullptr);

  void SetText(const QString& text);
  QString GetText() const;

 signals:
  void deleteRemark(QString szRemark);
  void showRemark(QString szRemark);

 protected:
  // The press and release stay here: the list's own selection never sees
  // a click on a phrase.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QLabel* label_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QHBoxLayout* layout_ = nullptr;
  bool pressed_ = false;
};
