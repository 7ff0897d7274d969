#include "KxOptionsDialog.h"

#include "DialogForm.h"
#include "KxProductModelRecord.h"
#include "KxUser.h"
#include "widgets/KxTableDelegates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The form's size, made for the host's dialog font.
const QSize kFormSize(599, 502);

QString Tr(const char* text) {
  return QCoreApplication::translate("KxOptionsDialog", text);
}

struct ComboEntry {
  const char* text;
  int value;
};

const ComboEntry kPdfVersions[] = {
    {"Acrobat 8.0 (1.7)", 7}, {"Acrobat 6.0 (1.5)", 5}, {"Acrobat 5.0 (1.4)", 4},
    {"Acrobat 4.0 (1.3)", 3}, {"PDF/X-1a", -3},         {"PDF/X-3", -4},
    {"PDF/A-1b", -1},
};
const ComboEntry kBitmapCompressions[] = {
    {"无", 0}, {"LZW", 1}, {"JPEG", 3}, {"ZIP", 2}, {"JP2", 4},
};
const ComboEntry kColorModes[] = {{"原始", 0}, {"CMYK", 1}};

template <size_t N>
void Fill(QStandardItemModel* model, const ComboEntry (&entries)[N], int role) {
  for (const ComboEntry& entry : entries) {
    auto* item = new QStandardItem(Tr(entry.text));
    item->setData(entry.value, role);
    model->appendRow(item);
  }
}

void SelectByValue(QComboBox* combo, QStandardItemModel* model, int role,
                   int value) {
  for (int row = 0; row < model->rowCount(); ++row) {
    if (model->item(row)->data(role).toInt() == value) {
      combo->setCurrentIndex(row);
      return;
    }
  }
}

int CurrentValue(const QComboBox* combo, int role) {
  return combo->currentData(role).toInt();
}

// Grid rows of the six quick sizes.
const int kSizeRows[KxOptionsDialog::kQuickSizes] = {0, 3, 4, 5, 6, 7};

enum Column { NameColumn, AcrossColumn, DownColumn, WidthColumn, HeightColumn };

}  // namespace

KxOptionsDialog::KxOptionsDialog(HWND host, IKxCorelDRAWUI* owner,
                                 QWidget* parent, Qt::WindowFlags flags)
    : KxDialog(host, owner, parent, flags) {
  pdfVersionModel_ = new QStandardItemModel(this);
  bitmapCompressionModel_ = new QStandardItemModel(this);
  colorModeModel_ = new QStandardItemModel(this);
  SetupUi();
  LogCreated();
  AdjustDialogFlags();
  FillCombos();

  connect(ddl_BitmapCompression,
          QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &KxOptionsDialog::OnBitmapCompressionChanged);
  connect(btn_Save, &QPushButton::clicked, this, &KxOptionsDialog::OnSave);
  connect(btn_Cancel, &QPushButton::clicked, this, &KxOptionsDialog::OnCancel);
  connect(btn_Logout, &QPushButton::clicked, this, &KxOptionsDialog::OnLogout);

  // The compression combo is connected before it gets its model, so its
  // first entry and then "JPEG" pass through OnBitmapCompressionChanged.
  ddl_PDFVersion->setModel(pdfVersionModel_);
  ddl_BitmapCompression->setModel(bitmapCompressionModel_);
  ddl_ColorMode->setModel(colorModeModel_);
  ShowKeptValues();

  connect(pb_up, &QPushButton::clicked, this, &KxOptionsDialog::OnUp);
  connect(pb_down, &QPushButton::clicked, this, &KxOptionsDialog::OnDown);
  SetupTable();
}

KxOptionsDialog::~KxOptionsDialog() {
  // The view goes with the dialog; the model and delegates it used go after.
  tableView->setModel(nullptr);
  delete tableModel_;
  delete lineEditDelegate_;
  delete spinBoxDelegate_;
  delete dSpinBoxDelegate_;
}

void KxOptionsDialog::SetupUi() {
  using namespace KxForm;
  setObjectName("KxOptionsDialog");
  setWindowModality(Qt::ApplicationModal);

  auto* gridLayout = MakeGrid(this, "gridLayout");
  tabWidget = Named(new QTabWidget(this), "tabWidget");

  // Page 0: the user, the general switches and the PDF preset.
  widget = Named(new QWidget(), "widget");
  auto* gridLayout_8 = Spaced(Named(new QGridLayout(widget), "gridLayout_8"));

  gb_User = Named(new QGroupBox(widget), "gb_User");
  gb_User->setMinimumHeight(150);
  auto* gridLayout_2 = Spaced(Named(new QGridLayout(gb_User), "gridLayout_2"));
  l_UserName = Named(new QLabel(gb_User), "l_UserName");
  QFont userFont = l_UserName->font();
  userFont.setPointSize(24);
  l_UserName->setFont(userFont);
  l_UserName->setWordWrap(true);
  l_UserName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  btn_Logout = Named(new QPushButton(gb_User), "btn_Logout");
  btn_Logout->setCursor(Qt::PointingHandCursor);
  btn_Logout->setStyleSheet(
      "color: rgb(0, 0, 255);\nbackground: none;\nborder: none;\n"
      "text-decoration : underline;");
  l_UserLevel = Named(new QLabel(gb_User), "l_UserLevel");
  l_UserLevel->setIndent(10);
  gridLayout_2->addWidget(l_UserName, 0, 0, 1, 2);
  gridLayout_2->addWidget(btn_Logout, 0, 2, Qt::AlignTop);
  gridLayout_2->addWidget(l_UserLevel, 1, 0, 1, 2);

  groupBox = Named(new QGroupBox(widget), "groupBox");
  auto* verticalLayout_2 =
      Spaced(Named(new QVBoxLayout(groupBox), "verticalLayout_2"));
  cb_AutoNoBorder = Named(new QCheckBox(groupBox), "cb_AutoNoBorder");
  cb_AutoGroupOpen = Named(new QCheckBox(groupBox), "cb_AutoGroupOpen");
  verticalLayout_2->addWidget(cb_AutoNoBorder);
  verticalLayout_2->addWidget(cb_AutoGroupOpen);

  gb_PDFSettings = Named(new QGroupBox(widget), "gb_PDFSettings");
  auto* gridLayout_3 =
      Spaced(Named(new QGridLayout(gb_PDFSettings), "gridLayout_3"));
  l_PDFVersion = Named(new QLabel(gb_PDFSettings), "l_PDFVersion");
  ddl_PDFVersion = Named(new QComboBox(gb_PDFSettings), "ddl_PDFVersion");
  gridLayout_3->addWidget(l_PDFVersion, 0, 0);
  gridLayout_3->addWidget(ddl_PDFVersion, 0, 1);
  gridLayout_3->setColumnStretch(2, 1);

  frame = Named(new QFrame(gb_PDFSettings), "frame");
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setFrameShadow(QFrame::Raised);
  auto* gridLayout_4 = Named(new QGridLayout(frame), "gridLayout_4");
  gridLayout_4->setContentsMargins(0, 0, 0, 0);

  gb_BitmapCompression = Named(new QGroupBox(frame), "gb_BitmapCompression");
  auto* gridLayout_5 =
      Compact(Named(new QGridLayout(gb_BitmapCompression), "gridLayout_5"));
  l_BitmapCompression =
      Named(new QLabel(gb_BitmapCompression), "l_BitmapCompression");
  ddl_BitmapCompression =
      Named(new QComboBox(gb_BitmapCompression), "ddl_BitmapCompression");
  l_JPEGQuality = Named(new QLabel(gb_BitmapCompression), "l_JPEGQuality");
  hs_JPEGQuality = Named(new QSlider(gb_BitmapCompression), "hs_JPEGQuality");
  hs_JPEGQuality->setOrientation(Qt::Horizontal);
  hs_JPEGQuality->setRange(1, 100);
  hs_JPEGQuality->setSingleStep(10);
  hs_JPEGQuality->setTickPosition(QSlider::TicksBelow);
  hs_JPEGQuality->setLayoutDirection(Qt::RightToLeft);
  auto* horizontalLayout = Named(new QHBoxLayout(), "horizontalLayout");
  l_JPEGHigh = Named(new QLabel(gb_BitmapCompression), "l_JPEGHigh");
  l_JPEGHigh->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l_JPEGLow = Named(new QLabel(gb_BitmapCompression), "l_JPEGLow");
  l_JPEGLow->setAlignment(Qt::AlignRight | Qt::AlignTop);
  horizontalLayout->addWidget(l_JPEGHigh);
  horizontalLayout->addWidget(l_JPEGLow);
  line = Named(new QFrame(gb_BitmapCompression), "line");
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  auto resolution = [&](const char* labelName, const char* boxName, int minimum,
                        QLabel** label, QSpinBox** box) {
    *label = Named(new QLabel(gb_BitmapCompression), labelName);
    *box = Named(new QSpinBox(gb_BitmapCompression), boxName);
    (*box)->setRange(minimum, 1600);
  };
  resolution("l_ColorResolution", "spb_ColorResolution", 300,
             &l_ColorResolution, &spb_ColorResolution);
  resolution("l_GrayResolution", "spb_GrayResolution", 600, &l_GrayResolution,
             &spb_GrayResolution);
  resolution("l_MonoResolution", "spb_MonoResolution", 1200, &l_MonoResolution,
             &spb_MonoResolution);
  gridLayout_5->addWidget(l_BitmapCompression, 0, 0);
  gridLayout_5->addWidget(ddl_BitmapCompression, 0, 1);
  gridLayout_5->addWidget(l_JPEGQuality, 1, 0);
  gridLayout_5->addWidget(hs_JPEGQuality, 1, 1);
  gridLayout_5->addLayout(horizontalLayout, 2, 1);
  gridLayout_5->addWidget(line, 3, 0, 1, 2);
  gridLayout_5->addWidget(l_ColorResolution, 4, 0);
  gridLayout_5->addWidget(spb_ColorResolution, 4, 1);
  gridLayout_5->addWidget(l_GrayResolution, 5, 0);
  gridLayout_5->addWidget(spb_GrayResolution, 5, 1);
  gridLayout_5->addWidget(l_MonoResolution, 6, 0);
  gridLayout_5->addWidget(spb_MonoResolution, 6, 1);

  gb_ColorManagment = Named(new QGroupBox(frame), "gb_ColorManagment");
  auto* gridLayout_6 =
      Compact(Named(new QGridLayout(gb_ColorManagment), "gridLayout_6"));
  l_ColorMode = Named(new QLabel(gb_ColorManagment), "l_ColorMode");
  ddl_ColorMode = Named(new QComboBox(gb_ColorManagment), "ddl_ColorMode");
  cb_EmbedIccFile = Named(new QCheckBox(gb_ColorManagment), "cb_EmbedIccFile");
  gridLayout_6->addWidget(l_ColorMode, 0, 0);
  gridLayout_6->addWidget(ddl_ColorMode, 0, 1);
  gridLayout_6->addWidget(cb_EmbedIccFile, 1, 0, 1, 2);
  gridLayout_6->setRowStretch(2, 1);

  gridLayout_4->addWidget(gb_BitmapCompression, 0, 0);
  gridLayout_4->addWidget(gb_ColorManagment, 0, 1);
  gridLayout_3->addWidget(frame, 1, 0, 1, 3);

  gridLayout_8->addWidget(gb_User, 0, 0);
  gridLayout_8->addWidget(groupBox, 0, 1);
  gridLayout_8->addWidget(gb_PDFSettings, 1, 0, 1, 2);
  tabWidget->addTab(widget, QString());

  // Page 1: the quick sizes, placed as the form places them.
  Tab_2 = Named(new QWidget(), "Tab_2");
  gb_SizeSetting = Named(new QGroupBox(Tab_2), "gb_SizeSetting");
  gb_SizeSetting->setGeometry(10, 20, 551, 241);
  gb_SizeSetting->setMinimumHeight(150);
  auto* gridLayout_7 =
      Spaced(Named(new QGridLayout(gb_SizeSetting), "gridLayout_7"));
  for (int i = 0; i < kQuickSizes; ++i) {
    const QByteArray n = QByteArray::number(i + 1);
    labelSize[i] = Named(new QLabel(gb_SizeSetting), "labelSize_" + n);
    doubleBox_W[i] =
        Named(new QDoubleSpinBox(gb_SizeSetting), "doubleBox_W" + n);
    doubleBox_H[i] =
        Named(new QDoubleSpinBox(gb_SizeSetting), "doubleBox_H" + n);
    for (QDoubleSpinBox* box : {doubleBox_W[i], doubleBox_H[i]}) {
      box->setMinimum(0);
      box->setMaximum(16777200);
    }
    gridLayout_7->addWidget(labelSize[i], kSizeRows[i], 0);
    gridLayout_7->addWidget(doubleBox_W[i], kSizeRows[i], 1);
    gridLayout_7->addWidget(doubleBox_H[i], kSizeRows[i], 2);
  }
  tabWidget->addTab(Tab_2, QString());

  // Page 2: the product models.
  tab = Named(new QWidget(), "tab");
  auto* gridLayout_9 = Spaced(Named(new QGridLayout(tab), "gridLayout_9"));
  tableView = Named(new QTableView(tab), "tableView");
  pb_up = MakeButton(tab, "pb_up", false);
  pb_up->setMinimumHeight(30);
  pb_down = MakeButton(tab, "pb_down", false);
  pb_down->setMinimumHeight(30);
  gridLayout_9->addWidget(tableView, 0, 1, 2, 5);
  gridLayout_9->addWidget(pb_up, 2, 4);
  gridLayout_9->addWidget(pb_down, 2, 5);
  tabWidget->addTab(tab, QString());
  tabWidget->setCurrentIndex(0);

  auto* horizontalLayout_3 = Named(new QHBoxLayout(), "horizontalLayout_3");
  horizontalLayout_3->addStretch();
  btn_Save = MakeButton(this, "btn_Save", true);
  btn_Cancel = MakeButton(this, "btn_Cancel", false);
  horizontalLayout_3->addWidget(btn_Save);
  horizontalLayout_3->addWidget(btn_Cancel);
  gridLayout->addWidget(tabWidget, 0, 0);
  gridLayout->addLayout(horizontalLayout_3, 1, 0);

  setTabOrder(btn_Logout, ddl_PDFVersion);
  setTabOrder(ddl_PDFVersion, ddl_BitmapCompression);
  setTabOrder(ddl_BitmapCompression, hs_JPEGQuality);
  setTabOrder(hs_JPEGQuality, spb_ColorResolution);
  setTabOrder(spb_ColorResolution, spb_GrayResolution);
  setTabOrder(spb_GrayResolution, spb_MonoResolution);
  setTabOrder(spb_MonoResolution, ddl_ColorMode);
  setTabOrder(ddl_ColorMode, cb_EmbedIccFile);
  setTabOrder(cb_EmbedIccFile, btn_Save);
  setTabOrder(btn_Save, btn_Cancel);

  RetranslateUi();
  resize(kFormSize.expandedTo(minimumSizeHint()));
}

void KxOptionsDialog::RetranslateUi() {
  setWindowTitle(Tr("设置"));
  tabWidget->setTabText(0, Tr("设置"));
  tabWidget->setTabToolTip(0, Tr("<html><head/><body><p>设置</p></body></html>"));
  gb_User->setTitle(Tr("当前用户："));
  l_UserName->setText(Tr("公司名称"));
  btn_Logout->setText(Tr("退出"));
  l_UserLevel->setText(Tr("五星会员"));
  groupBox->setTitle(Tr("常规："));
  cb_AutoNoBorder->setText(Tr("自动去除黑边"));
  cb_AutoGroupOpen->setText(Tr("打开文档时自动群组"));
  gb_PDFSettings->setTitle(Tr("PDF输出预设："));
  l_PDFVersion->setText(Tr("兼容性："));
  gb_BitmapCompression->setTitle(Tr("位图压缩选项："));
  l_BitmapCompression->setText(Tr("压缩类型："));
  l_JPEGQuality->setText(Tr("JPEG质量："));
  l_JPEGHigh->setText(Tr("高"));
  l_JPEGLow->setText(Tr("低"));
  l_ColorResolution->setText(Tr("彩色："));
  l_GrayResolution->setText(Tr("灰度："));
  l_MonoResolution->setText(Tr("单色："));
  gb_ColorManagment->setTitle(Tr("色彩管理："));
  l_ColorMode->setText(Tr("颜色模式："));
  cb_EmbedIccFile->setText(Tr("是否嵌入ICC"));
  tabWidget->setTabText(1, Tr("修改尺寸"));
  tabWidget->setTabToolTip(1,
                           Tr("<html><head/><body><p>修改尺寸</p></body></html>"));
  gb_SizeSetting->setTitle(Tr("设置尺寸："));
  for (int i = 0; i < kQuickSizes; ++i) {
    labelSize[i]->setText(Tr("尺寸%1：").arg(i + 1));
    doubleBox_W[i]->setSuffix(Tr(" mm"));
    doubleBox_H[i]->setSuffix(Tr(" mm"));
  }
  tabWidget->setTabText(2, Tr("补齐/留咬口"));
  pb_up->setText(Tr("上移"));
  pb_down->setText(Tr("下移"));
  btn_Save->setText(Tr("保存"));
  btn_Cancel->setText(Tr("取消"));
}

void KxOptionsDialog::FillCombos() {
  Fill(pdfVersionModel_, kPdfVersions, PdfVersionRole);
  Fill(bitmapCompressionModel_, kBitmapCompressions, BitmapCompressionRole);
  Fill(colorModeModel_, kColorModes, ColorModeRole);
}

void KxOptionsDialog::SetupTable() {
  tableModel_ = new QStandardItemModel();
  tableView->verticalHeader()->hide();
  tableView->setModel(tableModel_);
  lineEditDelegate_ = new LineEditDelegate();
  spinBoxDelegate_ = new SpinBoxDelegate();
  dSpinBoxDelegate_ = new DSpinBoxDelegate();
  tableView->setItemDelegateForColumn(NameColumn, lineEditDelegate_);
  tableView->setItemDelegateForColumn(AcrossColumn, spinBoxDelegate_);
  tableView->setItemDelegateForColumn(DownColumn, spinBoxDelegate_);
  tableView->setItemDelegateForColumn(WidthColumn, dSpinBoxDelegate_);
  tableView->setItemDelegateForColumn(HeightColumn, dSpinBoxDelegate_);
  tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
  tableView->setSelectionMode(QAbstractItemView::SingleSelection);
  tableView->setStyleSheet("selection-background-color:lightblue");
}

void KxOptionsDialog::SetOptions(KxUI::Models::KxUser* user, bool,
                                 bool autoNoBorder, int version,
                                 int compression, int quality, int colorRes,
                                 int grayRes, int monoRes, int mode,
                                 bool embedIcc, QList<KxQuickSize> sizes) {
  user_ = user;
  l_UserName->setText(user ? user->GetCompanyName() : QString());
  l_UserLevel->setText(user ? user->GetLevelName() : QString());

  isAutoNoBorder = autoNoBorder;
  pdfVersion = version;
  bitmapCompression = compression;
  jpegQuality = quality;
  colorResolution = colorRes;
  grayResolution = grayRes;
  monoResolution = monoRes;
  colorMode = mode;
  isEmbedIccFile = embedIcc;

  cb_AutoGroupOpen->hide();
  ShowKeptValues();

  for (int i = 0; i < kQuickSizes; ++i) {
    const KxQuickSize size = i < sizes.size() ? sizes[i] : KxQuickSize();
    doubleBox_W[i]->setValue(size.Width);
    doubleBox_H[i]->setValue(size.Height);
  }
}

void KxOptionsDialog::ShowKeptValues() {
  cb_AutoNoBorder->setChecked(isAutoNoBorder);
  SetPDFVersion(pdfVersion);
  SetBitmapCompression(bitmapCompression);
  hs_JPEGQuality->setValue(jpegQuality);
  spb_ColorResolution->setValue(colorResolution);
  spb_GrayResolution->setValue(grayResolution);
  spb_MonoResolution->setValue(monoResolution);
  SetColorMode(colorMode);
  cb_EmbedIccFile->setChecked(isEmbedIccFile);
}

void KxOptionsDialog::SetPDFVersion(int value) {
  SelectByValue(ddl_PDFVersion, pdfVersionModel_, PdfVersionRole, value);
}

void KxOptionsDialog::SetBitmapCompression(int value) {
  SelectByValue(ddl_BitmapCompression, bitmapCompressionModel_,
                BitmapCompressionRole, value);
}

void KxOptionsDialog::SetColorMode(int value) {
  SelectByValue(ddl_ColorMode, colorModeModel_, ColorModeRole, value);
}

void KxOptionsDialog::SetProductModels(
    std::vector<KxProductModelRecord*>* models) {
  productModels_ = models;
  tableModel_->clear();
  tableModel_->setHorizontalHeaderLabels({Tr("产品类别"), Tr("横向模数"),
                                          Tr("纵向模数"), Tr("标准模宽"),
                                          Tr("标准模高")});
  if (models) {
    for (const KxProductModelRecord* record : *models) {
      const int row = tableModel_->rowCount();
      tableModel_->insertRow(row);
      auto set = [&](int column, const QVariant& value) {
        tableModel_->setData(tableModel_->index(row, column), value,
                             Qt::EditRole);
      };
      set(NameColumn, QString::fromLocal8Bit(record->ProductName.c_str()));
      set(AcrossColumn, record->ModelNumH);
      set(DownColumn, record->ModelNumV);
      set(WidthColumn, record->ModelWidth);
      set(HeightColumn, record->ModelHeight);
    }
  }
  tableModel_->insertRow(tableModel_->rowCount());
  tableView->resizeColumnToContents(NameColumn);
}

void KxOptionsDialog::UpdateProductModels() {
  if (!productModels_) return;
  std::vector<KxProductModelRecord*>& models = *productModels_;
  const size_t rows = size_t(std::max(tableModel_->rowCount() - 1, 0));
  for (size_t i = rows; i < models.size(); ++i) delete models[i];
  if (models.size() > rows) models.resize(rows);
  for (size_t i = 0; i < rows; ++i) {
    if (i == models.size()) models.push_back(new KxProductModelRecord);
    KxProductModelRecord* record = models[i];
    auto value = [&](int column) {
      return tableModel_->index(int(i), column).data(Qt::EditRole);
    };
    record->ModelNumH = value(AcrossColumn).toInt();
    record->ModelNumV = value(DownColumn).toInt();
    record->ModelWidth = value(WidthColumn).toDouble();
    record->ModelHeight = value(HeightColumn).toDouble();
    record->ProductName = value(NameColumn).toString().toLocal8Bit().toStdString();
  }
}

void KxOptionsDialog::OnSave() {
  isAutoNoBorder = cb_AutoNoBorder->isChecked();
  pdfVersion = CurrentValue(ddl_PDFVersion, PdfVersionRole);
  bitmapCompression = CurrentValue(ddl_BitmapCompression, BitmapCompressionRole);
  jpegQuality = hs_JPEGQuality->value();
  colorResolution = spb_ColorResolution->value();
  grayResolution = spb_GrayResolution->value();
  monoResolution = spb_MonoResolution->value();
  colorMode = CurrentValue(ddl_ColorMode, ColorModeRole);
  isEmbedIccFile = cb_EmbedIccFile->isChecked();
  UpdateProductModels();
  emit OnCompleted(isAutoGroupOpen, isAutoNoBorder, pdfVersion,
                   bitmapCompression, jpegQuality, colorResolution,
                   grayResolution, monoResolution, colorMode, isEmbedIccFile,
                   doubleBox_W[0]->value(), doubleBox_H[0]->value(),
                   doubleBox_W[1]->value(), doubleBox_H[1]->value(),
                   doubleBox_W[2]->value(), doubleBox_H[2]->value(),
                   doubleBox_W[3]->value(), doubleBox_H[3]->value(),
                   doubleBox_W[4]->value(), doubleBox_H[4]->value(),
                   doubleBox_W[5]->value(), doubleBox_H[5]->value());
  Result = Accepted;
  tabWidget->setCurrentIndex(0);
  close();
}

void KxOptionsDialog::OnCancel() {
  Result = Cancelled;
  tabWidget->setCurrentIndex(0);
  close();
}

void KxOptionsDialog::OnLogout() {
  emit LogoutRequested();
  close();
}

void KxOptionsDialog::OnBitmapCompressionChanged(int) {
  const int compression =
      CurrentValue(ddl_BitmapCompression, BitmapCompressionRole);
  const bool jpeg = compression == 3 || compression == 4;
  hs_JPEGQuality->setEnabled(jpeg);
  l_JPEGHigh->setEnabled(jpeg);
  l_JPEGLow->setEnabled(jpeg);
}

void KxOptionsDialog::OnUp() {
  const int row = tableView->currentIndex().row();
  if (row < 1 || row == tableModel_->rowCount() - 1) return;
  SwapRows(row, row - 1);
}

void KxOptionsDialog::OnDown() {
  const int row = tableView->currentIndex().row();
  if (row < 0 || row >= tableModel_->rowCount() - 2) return;
  SwapRows(row, row + 1);
}

void KxOptionsDialog::SwapRows(int row, int partner) {
  auto shown = [&](int r, int column) {
    return tableModel_->index(r, column).data(Qt::DisplayRole);
  };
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
  tableView->setCurrentIndex(tableModel_->index(partner, NameColumn));
}

void KxOptionsDialog::OnSaveSize() { close(); }

void KxOptionsDialog::keyPressEvent(QKeyEvent* event) {
  event->accept();
  if (tabWidget->currentIndex() != kProductPage || event->key() != Qt::Key_Delete)
    return;
  const int row = tableView->currentIndex().row();
  // The empty last row stays: the table always ends in it.
  if (row < 0 || row >= tableModel_->rowCount() - 1) return;
  tableModel_->removeRow(row);
}
