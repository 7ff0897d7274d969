#pragma once
// A status label that takes a dropped CorelDRAW: an executable, a folder
// holding one somewhere below, or a shortcut to one.
#include <QLabel>
#include <QStringList>

class KxUsefullLabel : public QLabel {
  Q_OBJECT

 public:
  explicit KxUsefullLabel(QWidget* parent = nullptr);

 signals:
  void corelDRAWFound(QString cdrExe);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

// Appends, for the folder and then each folder below it, the first file whose
// name contains "CorelDRW.exe" (ignoring case). Each folder is visited once,
// so links that lead back up end the walk instead of looping.
void FindFileRecursive(const QString& folder, QStringList& results);

// The target of a shortcut, empty when it cannot be resolved.
QString ResolveShortcut(const QString& path);
