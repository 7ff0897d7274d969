/*
 * Runs the settings form: PDF output combos, the black-border and ICC switches, six quick-size
 * boxes and an editable product-model table. The dialog keeps its values in fields. SetOptions
 * stores them, and ShowKeptValues copies them into the widgets. OnSave reads the widgets back into
 * the fields, writes the table into the caller's product list and emits everything through
 * OnCompleted. The combos keep code values under their own item roles, filled from fixed tables,
 * so they are selected and read by value, not by row. The table always ends in one empty row,
 * which saving, moving and deleting leave out.
 */
#include "KxOptionsDialog.h"

#include "KxProductModelRecord.h"
#include "KxUser.h"
#include "ui_KxOptionsDialog.h"
#include "widgets/KxTableDelegates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <iterator>

namespace {

// The form's size, made for the host's dialog font.
const QSize kFormSize(599, 502);

// Translations are looked up under the dialog's own context, the same one the Chinese labels below
// use.
QString Tr(const char* text) { return QCoreApplication::translate("KxOptionsDialog", text); }

// One combo row: text is shown after translation, and value is stored under the combo's role and
// passed on unchanged.
struct ComboEntry {
  const char* text;
  int value;
};

// The array order is the row order, so a row index does not equal its value.
const ComboEntry kPdfVersions[] = {
    {"Acrobat 8.0 (1.7)", 7}, {"Acrobat 6.0 (1.5)", 5}, {"Acrobat 5.0 (1.4)", 4}, {"Acrobat 4.0 (1.3)", 3},
    {"PDF/X-1a", -3},         {"PDF/X-3", -4},          {"PDF/A-1b", -1},
};
const ComboEntry kBitmapCompressions[] = {
    {"无", 0}, {"LZW", 1}, {"JPEG", 3}, {"ZIP", 2}, {"JP2", 4},
};
const ComboEntry kColorModes[] = {{"原始", 0}, {"CMYK", 1}};

// N is deduced from the array, so each table fills its model with exactly its own entries.
template <size_t N>
void Fill(QStandardItemModel* model, const ComboEntry (&entries)[N], int role) {
  for (const ComboEntry& entry : entries) {
    auto* item = new QStandardItem(Tr(entry.text));
    item->setData(entry.value, role);
    model->appendRow(item);
  }
}

// Selects the first row whose stored value equals value. Example: compression value 3 selects row
// 2, "JPEG", because "ZIP" (2) comes after it. With no match the current index is left as it was.
void SelectByValue(QComboBox* combo, QStandardItemModel* model, int role, int value) {
  for (int row = 0; row < model->rowCount(); ++row) {
    if (model->item(row)->data(role).toInt() == value) {
      combo->setCurrentIndex(row);
      return;
    }
  }
}

// With no current row, the invalid data converts to 0, which is also a real value in the
// compression and color-mode tables.
int CurrentValue(const QComboBox* combo, int role) { return combo->currentData(role).toInt(); }

// Column order matches the header labels set in SetProductModels.
enum Column { NameColumn, AcrossColumn, DownColumn, WidthColumn, HeightColumn };

}  // namespace

KxOptionsDialog::KxOptionsDialog(HWND host, IKxCorelDRAWUI* owner, QWidget* parent, Qt::WindowFlags flags)
    : KxDialog(host, owner, parent, flags), ui(new Ui::KxOptionsDialog) {
  // The combo models are parented to the dialog and filled before the combos take them, so each
  // combo starts on its first entry.
  pdfVersionModel_ = new QStandardItemModel(this);
  bitmapCompressionModel_ = new QStandardItemModel(this);
  colorModeModel_ = new QStandardItemModel(this);
  SetupUi();
  LogCreated();
  AdjustDialogFlags();
  FillCombos();

  connect(ui->ddl_BitmapCompression, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &KxOptionsDialog::OnBitmapCompressionChanged);
  connect(ui->btn_Save, &QPushButton::clicked, this, &KxOptionsDialog::OnSave);
  connect(ui->btn_Cancel, &QPushButton::clicked, this, &KxOptionsDialog::OnCancel);
  connect(ui->btn_Logout, &QPushButton::clicked, this, &KxOptionsDialog::OnLogout);

  // The compression combo is connected before it gets its model, so its
  // first entry and then "JPEG" pass through OnBitmapCompressionChanged.
  ui->ddl_PDFVersion->setModel(pdfVersionModel_);
  ui->ddl_BitmapCompression->setModel(bitmapCompressionModel_);
  ui->ddl_ColorMode->setModel(colorModeModel_);
  // Until SetOptions supplies the caller's values, the form shows the KxPdfOptions defaults the
  // fields start with.
  ShowKeptValues();

  connect(ui->pb_up, &QPushButton::clicked, this, &KxOptionsDialog::OnUp);
  connect(ui->pb_down, &QPushButton::clicked, this, &KxOptionsDialog::OnDown);
  SetupTable();
}

KxOptionsDialog::~KxOptionsDialog() {
  // The view goes with the dialog; the model and delegates it used go after.
  ui->tableView->setModel(nullptr);
  delete tableModel_;
  delete lineEditDelegate_;
  delete spinBoxDelegate_;
  delete dSpinBoxDelegate_;
}

// The quick-size boxes are copied into arrays so that loops can index sizes 0 to 5.
void KxOptionsDialog::SetupUi() {
  ui->setupUi(this);
  QDoubleSpinBox* const widths[kQuickSizes] = {ui->doubleBox_W1, ui->doubleBox_W2, ui->doubleBox_W3,
                                               ui->doubleBox_W4, ui->doubleBox_W5, ui->doubleBox_W6};
  QDoubleSpinBox* const heights[kQuickSizes] = {ui->doubleBox_H1, ui->doubleBox_H2, ui->doubleBox_H3,
                                                ui->doubleBox_H4, ui->doubleBox_H5, ui->doubleBox_H6};
  std::copy(std::begin(widths), std::end(widths), doubleBox_W);
  std::copy(std::begin(heights), std::end(heights), doubleBox_H);
  // The form keeps its fixed size unless the layout needs more in a direction. Example: a hint of
  // 640×480 gives 640×502.
  resize(kFormSize.expandedTo(minimumSizeHint()));
}

void KxOptionsDialog::RetranslateUi() { ui->retranslateUi(this); }

void KxOptionsDialog::FillCombos() {
  Fill(pdfVersionModel_, kPdfVersions, PdfVersionRole);
  Fill(bitmapCompressionModel_, kBitmapCompressions, BitmapCompressionRole);
  Fill(colorModeModel_, kColorModes, ColorModeRole);
}

// The table model and its delegates have no parent, and the destructor deletes them. Across and
// down share one integer delegate; width and height share one double delegate.
void KxOptionsDialog::SetupTable() {
  tableModel_ = new QStandardItemModel();
  ui->tableView->verticalHeader()->hide();
  ui->tableView->setModel(tableModel_);
  lineEditDelegate_ = new LineEditDelegate();
  spinBoxDelegate_ = new SpinBoxDelegate();
  dSpinBoxDelegate_ = new DSpinBoxDelegate();
  ui->tableView->setItemDelegateForColumn(NameColumn, lineEditDelegate_);
  ui->tableView->setItemDelegateForColumn(AcrossColumn, spinBoxDelegate_);
  ui->tableView->setItemDelegateForColumn(DownColumn, spinBoxDelegate_);
  ui->tableView->setItemDelegateForColumn(WidthColumn, dSpinBoxDelegate_);
  ui->tableView->setItemDelegateForColumn(HeightColumn, dSpinBoxDelegate_);
  // Single-row selection makes up, down and Delete act on exactly one row.
  ui->tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui->tableView->setSelectionMode(QAbstractItemView::SingleSelection);
  ui->tableView->setStyleSheet("selection-background-color:lightblue");
}

// The unnamed flag is dropped, isAutoGroupOpen stays false, and its check box is hidden. The user
// is kept but not owned; a null user blanks both labels.
void KxOptionsDialog::SetOptions(KxUI::Models::KxUser* user, bool, bool autoNoBorder, int version, int compression,
                                 int quality, int colorRes, int grayRes, int monoRes, int mode, bool embedIcc,
                                 QList<KxQuickSize> sizes) {
  user_ = user;
  ui->l_UserName->setText(user ? user->GetCompanyName() : QString());
  ui->l_UserLevel->setText(user ? user->GetLevelName() : QString());

  isAutoNoBorder = autoNoBorder;
  pdfVersion = version;
  bitmapCompression = compression;
  jpegQuality = quality;
  colorResolution = colorRes;
  grayResolution = grayRes;
  monoResolution = monoRes;
  colorMode = mode;
  isEmbedIccFile = embedIcc;

  ui->cb_AutoGroupOpen->hide();
  ShowKeptValues();

  // Only the first six sizes are shown; any extra entries are ignored.
  for (int i = 0; i < kQuickSizes; ++i) {
    const KxQuickSize size = i < sizes.size() ? sizes[i] : KxQuickSize();
    doubleBox_W[i]->setValue(size.Width);
    doubleBox_H[i]->setValue(size.Height);
  }
}

void KxOptionsDialog::ShowKeptValues() {
  ui->cb_AutoNoBorder->setChecked(isAutoNoBorder);
  SetPDFVersion(pdfVersion);
  SetBitmapCompression(bitmapCompression);
  ui->hs_JPEGQuality->setValue(jpegQuality);
  ui->spb_ColorResolution->setValue(colorResolution);
  ui->spb_GrayResolution->setValue(grayResolution);
  ui->spb_MonoResolution->setValue(monoResolution);
  SetColorMode(colorMode);
  ui->cb_EmbedIccFile->setChecked(isEmbedIccFile);
}

void KxOptionsDialog::SetPDFVersion(int value) {
  SelectByValue(ui->ddl_PDFVersion, pdfVersionModel_, PdfVersionRole, value);
}

void KxOptionsDialog::SetBitmapCompression(int value) {
  SelectByValue(ui->ddl_BitmapCompression, bitmapCompressionModel_, BitmapCompressionRole, value);
}

void KxOptionsDialog::SetColorMode(int value) {
  SelectByValue(ui->ddl_ColorMode, colorModeModel_, ColorModeRole, value);
}

// clear() also removes the header items, so the labels are set again after it. Example: three
// records give four rows, the last one empty; a null list gives only the empty row.
void KxOptionsDialog::SetProductModels(std::vector<KxProductModelRecord*>* models) {
  productModels_ = models;
  tableModel_->clear();
  tableModel_->setHorizontalHeaderLabels(
      {Tr("产品类别"), Tr("横向模数"), Tr("纵向模数"), Tr("标准模宽"), Tr("标准模高")});
  if (models) {
    for (const KxProductModelRecord* record : *models) {
      const int row = tableModel_->rowCount();
      tableModel_->insertRow(row);
      // Values go in under EditRole with their own types (int, double, text), so each column's
      // delegate edits them as that type.
      auto set = [&](int column, const QVariant& value) {
        tableModel_->setData(tableModel_->index(row, column), value, Qt::EditRole);
      };
      set(NameColumn, QString::fromLocal8Bit(record->ProductName.c_str()));
      set(AcrossColumn, record->ModelNumH);
      set(DownColumn, record->ModelNumV);
      set(WidthColumn, record->ModelWidth);
      set(HeightColumn, record->ModelHeight);
    }
  }
  // The empty last row is where a new entry is typed.
  tableModel_->insertRow(tableModel_->rowCount());
  ui->tableView->resizeColumnToContents(NameColumn);
}

// Makes the list as long as the table without its empty last row. Records past that length are
// deleted and new ones are allocated, so the caller's list holds heap records that this method
// frees and creates. Example: five records and a four-row table give rows = 3, records 3 and 4 are
// deleted, and 0 to 2 are overwritten in table order.
void KxOptionsDialog::UpdateProductModels() {
  if (!productModels_) return;
  std::vector<KxProductModelRecord*>& models = *productModels_;
  // The max keeps an empty table from wrapping to a huge size_t.
  const size_t rows = size_t(std::max(tableModel_->rowCount() - 1, 0));
  for (size_t i = rows; i < models.size(); ++i) delete models[i];
  if (models.size() > rows) models.resize(rows);
  for (size_t i = 0; i < rows; ++i) {
    if (i == models.size()) models.push_back(new KxProductModelRecord);
    KxProductModelRecord* record = models[i];
    auto value = [&](int column) { return tableModel_->index(int(i), column).data(Qt::EditRole); };
    record->ModelNumH = value(AcrossColumn).toInt();
    record->ModelNumV = value(DownColumn).toInt();
    record->ModelWidth = value(WidthColumn).toDouble();
    record->ModelHeight = value(HeightColumn).toDouble();
    record->ProductName = value(NameColumn).toString().toLocal8Bit().toStdString();
  }
}

// The fields take the widgets' values before UpdateProductModels and the emit. isAutoGroupOpen is
// passed as false, since nothing in this class sets it. The quick sizes follow as width and height
// pairs, in box order.
void KxOptionsDialog::OnSave() {
  isAutoNoBorder = ui->cb_AutoNoBorder->isChecked();
  pdfVersion = CurrentValue(ui->ddl_PDFVersion, PdfVersionRole);
  bitmapCompression = CurrentValue(ui->ddl_BitmapCompression, BitmapCompressionRole);
  jpegQuality = ui->hs_JPEGQuality->value();
  colorResolution = ui->spb_ColorResolution->value();
  grayResolution = ui->spb_GrayResolution->value();
  monoResolution = ui->spb_MonoResolution->value();
  colorMode = CurrentValue(ui->ddl_ColorMode, ColorModeRole);
  isEmbedIccFile = ui->cb_EmbedIccFile->isChecked();
  UpdateProductModels();
  emit OnCompleted(isAutoGroupOpen, isAutoNoBorder, pdfVersion, bitmapCompression, jpegQuality, colorResolution,
                   grayResolution, monoResolution, colorMode, isEmbedIccFile, doubleBox_W[0]->value(),
                   doubleBox_H[0]->value(), doubleBox_W[1]->value(), doubleBox_H[1]->value(), doubleBox_W[2]->value(),
                   doubleBox_H[2]->value(), doubleBox_W[3]->value(), doubleBox_H[3]->value(), doubleBox_W[4]->value(),
                   doubleBox_H[4]->value(), doubleBox_W[5]->value(), doubleBox_H[5]->value());
  Result = Accepted;
  // Returning to the first tab means the next opening starts there.
  ui->tabWidget->setCurrentIndex(0);
  close();
}

// The fields are left as they were, but the widgets keep any unsaved edits until SetOptions runs
// ShowKeptValues again.
void KxOptionsDialog::OnCancel() {
  Result = Cancelled;
  ui->tabWidget->setCurrentIndex(0);
  close();
}

// Result is not set here.
void KxOptionsDialog::OnLogout() {
  emit LogoutRequested();
  close();
}

// Codes 3 and 4 are the "JPEG" and "JP2" entries. Only they enable the quality slider and its
// labels, so the first entry ("无", 0) leaves them disabled.
void KxOptionsDialog::OnBitmapCompressionChanged(int) {
  const int compression = CurrentValue(ui->ddl_BitmapCompression, BitmapCompressionRole);
  const bool jpeg = compression == 3 || compression == 4;
  ui->hs_JPEGQuality->setEnabled(jpeg);
  ui->l_JPEGHigh->setEnabled(jpeg);
  ui->l_JPEGLow->setEnabled(jpeg);
}

// Row 0 and the empty last row cannot move up, and no current row gives -1. Example: with four
// rows, row 2 swaps with row 1.
void KxOptionsDialog::OnUp() {
  const int row = ui->tableView->currentIndex().row();
  if (row < 1 || row == tableModel_->rowCount() - 1) return;
  SwapRows(row, row - 1);
}

// The last filled row cannot move down, so nothing ever trades places with the empty row. Example:
// with four rows, row 2 returns and row 1 swaps with row 2.
void KxOptionsDialog::OnDown() {
  const int row = ui->tableView->currentIndex().row();
  if (row < 0 || row >= tableModel_->rowCount() - 2) return;
  SwapRows(row, row + 1);
}

// The values are copied across rather than the rows moved, reading each type back as itself, so an
// empty cell comes back as 0 or an empty name. Moving the current index to partner lets repeated
// presses keep moving the same entry.
void KxOptionsDialog::SwapRows(int row, int partner) {
  auto shown = [&](int r, int column) { return tableModel_->index(r, column).data(Qt::DisplayRole); };
  auto put = [&](int r, int column, const QVariant& value) {
    tableModel_->setData(tableModel_->index(r, column), value, Qt::EditRole);
  };
  for (int column : {AcrossColumn, DownColumn}) {
    const int a = shown(row, column).toInt(), b = shown(partner, column).toInt();
    put(row, column, b);
    put(partner, column, a);
  }
  for (int column : {WidthColumn, HeightColumn}) {
    const double a = shown(row, column).toDouble();
    const double b = shown(partner, column).toDouble();
    put(row, column, b);
    put(partner, column, a);
  }
  const QString a = shown(row, NameColumn).toString();
  const QString b = shown(partner, NameColumn).toString();
  put(row, NameColumn, b);
  put(partner, NameColumn, a);
  ui->tableView->setCurrentIndex(tableModel_->index(partner, NameColumn));
}

// Result is not set here.
void KxOptionsDialog::OnSaveSize() { close(); }

// Every key is accepted and the base class's handler is never called, so no key reaches the
// default dialog handling. Delete acts only on the product tab.
void KxOptionsDialog::keyPressEvent(QKeyEvent* event) {
  event->accept();
  if (ui->tabWidget->currentIndex() != kProductPage || event->key() != Qt::Key_Delete) return;
  const int row = ui->tableView->currentIndex().row();
  // The empty last row stays: the table always ends in it.
  if (row < 0 || row >= tableModel_->rowCount() - 1) return;
  tableModel_->removeRow(row);
}
