// The save-as dialog's form: six catalogue lists over a row of combos, the
// craft area, and the company, description and folder rows; an overlay with
// a busy bar covers it while the catalogue loads.

#include "KxSaveAsDialog.h"

#include "DialogForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

using KxForm::Named;

// Style for the flat, underlined blue link-like buttons. The %0 placeholder is filled by
// LinkButton with either a left-alignment rule or nothing.
const char kLinkStyle[] =
    "QPushButton { color: rgb(0, 0, 255); text-decoration: underline; "
    "background: transparent; border: none; padding: 0px 4px; %0 }";

// Builds a named, flat push button styled as a link with a pointing-hand cursor. When leftAligned
// is false the placeholder becomes empty, so the button keeps the style's default text alignment.
QPushButton* LinkButton(QWidget* parent, const char* name, bool leftAligned) {
  auto* button = Named(new QPushButton(parent), name);
  button->setStyleSheet(QString::fromLatin1(kLinkStyle)
                            .arg(leftAligned ? "text-align: left;" : ""));
  button->setCursor(Qt::PointingHandCursor);
  button->setFlat(true);
  return button;
}

// One column of the top pane: a label over its list.
QWidget* ListColumn(QWidget* parent, const char* widgetName,
                    const char* layoutName, QLayout* labelRow,
                    QListView* list) {
  // The label row and the list arrive without a parent; adding them to this column's layout
  // reparents them to the column, which then owns them.
  auto* column = Named(new QWidget(parent), widgetName);
  auto* layout = Named(new QVBoxLayout(column), layoutName);
  layout->setSpacing(4);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(labelRow);
  layout->addWidget(list);
  // The lists only offer choices, so in-place editing of their items is turned off.
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return column;
}

// The row has no parent until ListColumn adds it to a column layout, which then owns it. Callers
// may append more widgets, as the size column does with its link button.
QHBoxLayout* LabelRow(const char* name, QLabel* label) {
  auto* row = Named(new QHBoxLayout(), name);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(label);
  return row;
}

}  // namespace

// Builds the whole widget tree in code. Widgets stored in members are reached later by
// RetranslateUi and the dialog's handlers, so every one of them must be created here before use.
void KxSaveAsDialog::SetupUi() {
  setObjectName("KxSaveAsDialog");
  // Blocks input to every other window of the application while the dialog is open.
  setWindowModality(Qt::ApplicationModal);
  resize(800, 500);
  setMinimumSize(800, 500);

  // Both layers share cell (0,0) of this grid so they cover the same area. pl_OverLayer is created
  // after pl_MainLayer, so it stacks on top of it.
  auto* gridLayout = Named(new QGridLayout(this), "gridLayout");
  gridLayout->setContentsMargins(0, 0, 0, 0);
  pl_MainLayer = Named(new QWidget(this), "pl_MainLayer");
  pl_OverLayer = Named(new QWidget(this), "pl_OverLayer");
  gridLayout->addWidget(pl_MainLayer, 0, 0);
  gridLayout->addWidget(pl_OverLayer, 0, 0);

  // The overlay: a centred white panel with the busy bar.
  pl_OverLayer->setAttribute(Qt::WA_StyledBackground, true);
  // The alpha of 210 out of 255 leaves the form faintly visible under the overlay.
  // WA_StyledBackground makes the plain widget paint this stylesheet background.
  pl_OverLayer->setStyleSheet("background-color: rgba(255, 255, 255, 210);");
  auto* gridLayout1 = Named(new QGridLayout(pl_OverLayer), "gridLayout1");
  auto* widget_2 = Named(new QWidget(pl_OverLayer), "widget_2");
  widget_2->setAttribute(Qt::WA_StyledBackground, true);
  widget_2->setStyleSheet("background-color: rgb(255, 255, 255); border: none;");
  widget_2->setMinimumWidth(300);
  auto* verticalLayout_2 = Named(new QVBoxLayout(widget_2), "verticalLayout_2");
  l_Loading = Named(new QLabel(widget_2), "l_Loading");
  pb_Loading = Named(new QProgressBar(widget_2), "pb_Loading");
  // With both minimum and maximum at 0, the bar shows an indeterminate busy animation rather than
  // a percentage, so its text is hidden.
  pb_Loading->setMaximum(0);
  pb_Loading->setTextVisible(false);
  verticalLayout_2->addWidget(l_Loading);
  verticalLayout_2->addWidget(pb_Loading);
  gridLayout1->addWidget(widget_2, 0, 0, Qt::AlignCenter);

  auto* gridLayout2 = Named(new QGridLayout(pl_MainLayer), "gridLayout2");
  gridLayout2->setContentsMargins(9, 9, 9, 9);
  // Vertical splitter holding four panes in this order: lists, combo row, crafts, and the
  // company/description/folder rows.
  auto* splitter = Named(new QSplitter(Qt::Vertical, pl_MainLayer), "splitter");
  splitter->setOpaqueResize(true);
  // No pane can be dragged down to zero height.
  splitter->setChildrenCollapsible(false);
  gridLayout2->addWidget(splitter, 0, 0);

  // First pane: the six lists.
  auto* widget = Named(new QWidget(splitter), "widget");
  auto* verticalLayout = Named(new QVBoxLayout(widget), "verticalLayout");
  verticalLayout->setContentsMargins(0, 0, 0, 0);
  // Horizontal splitter across the six list columns; the columns cannot be collapsed either.
  auto* splitter1 = Named(new QSplitter(Qt::Horizontal, widget), "splitter1");
  splitter1->setChildrenCollapsible(false);
  verticalLayout->addWidget(splitter1);

  l_CategoryList = Named(new QLabel(), "l_CategoryList");
  lv_CategoryList = Named(new QListView(), "lv_CategoryList");
  splitter1->addWidget(ListColumn(splitter1, "widget1", "vboxLayout",
                                  LabelRow("hboxLayout", l_CategoryList), lv_CategoryList));
  l_ProductList = Named(new QLabel(), "l_ProductList");
  lv_ProductList = Named(new QListView(), "lv_ProductList");
  splitter1->addWidget(ListColumn(splitter1, "widget2", "vboxLayout1",
                                  LabelRow("hboxLayout1", l_ProductList), lv_ProductList));
  l_PaperList = Named(new QLabel(), "l_PaperList");
  lv_PaperList = Named(new QListView(), "lv_PaperList");
  splitter1->addWidget(ListColumn(splitter1, "widget3", "vboxLayout2",
                                  LabelRow("hboxLayout2", l_PaperList), lv_PaperList));
  l_SizeList = Named(new QLabel(), "l_SizeList");
  lv_SizeList = Named(new QListView(), "lv_SizeList");
  // Created without a parent; it is reparented once sizeRow is installed in the size column.
  btn_CustomSize = LinkButton(nullptr, "btn_CustomSize", true);
  auto* sizeRow = LabelRow("hboxLayout3", l_SizeList);
  sizeRow->addWidget(btn_CustomSize);
  // The stretch keeps the label and the link packed to the left of the column header.
  sizeRow->addStretch();
  splitter1->addWidget(ListColumn(splitter1, "widget4", "vboxLayout3", sizeRow, lv_SizeList));
  l_NormalQuantityList = Named(new QLabel(), "l_NormalQuantityList");
  lv_NormalQuantityList = Named(new QListView(), "lv_NormalQuantityList");
  splitter1->addWidget(ListColumn(splitter1, "widget5", "vboxLayout4",
                                  LabelRow("horizontalLayout", l_NormalQuantityList),
                                  lv_NormalQuantityList));
  l_LargeQuantityList = Named(new QLabel(), "l_LargeQuantityList");
  lv_LargeQuantityList = Named(new QListView(), "lv_LargeQuantityList");
  splitter1->addWidget(ListColumn(splitter1, "widget6", "vboxLayout5",
                                  LabelRow("gridLayout3", l_LargeQuantityList),
                                  lv_LargeQuantityList));

  // Second pane: rough part and the three combos.
  auto* widget7 = Named(new QWidget(splitter), "widget7");
  // A fixed height, so the splitter never gives this row more or less than 25 pixels.
  widget7->setFixedHeight(25);
  auto* row = Named(new QHBoxLayout(widget7), "gridLayout4");
  row->setContentsMargins(0, 0, 0, 0);
  cb_IsRoughPart = Named(new QCheckBox(widget7), "cb_IsRoughPart");
  l_FaceType = Named(new QLabel(widget7), "l_FaceType");
  ddl_FaceType = Named(new QComboBox(widget7), "ddl_FaceType");
  l_CellCount = Named(new QLabel(widget7), "l_CellCount");
  ddl_CellCount = Named(new QComboBox(widget7), "ddl_CellCount");
  l_PieceCount = Named(new QLabel(widget7), "l_PieceCount");
  ddl_PieceCount = Named(new QComboBox(widget7), "ddl_PieceCount");
  row->addWidget(cb_IsRoughPart);
  // The stretches between the groups spread the check box and the three label/combo pairs evenly
  // across the row.
  row->addStretch();
  row->addWidget(l_FaceType);
  row->addWidget(ddl_FaceType);
  row->addStretch();
  row->addWidget(l_CellCount);
  row->addWidget(ddl_CellCount);
  row->addStretch();
  row->addWidget(l_PieceCount);
  row->addWidget(ddl_PieceCount);

  // Third pane: the crafts.
  auto* widget8 = Named(new QWidget(splitter), "widget8");
  // The craft pane may shrink while dragging, but never below 100 pixels.
  widget8->setMinimumHeight(100);
  auto* vboxLayout6 = Named(new QVBoxLayout(widget8), "vboxLayout6");
  vboxLayout6->setContentsMargins(0, 0, 0, 0);
  gb_CraftBox = Named(new QGroupBox(widget8), "gb_CraftBox");
  vboxLayout6->addWidget(gb_CraftBox);
  auto* vboxLayout7 = Named(new QVBoxLayout(gb_CraftBox), "vboxLayout7");
  vboxLayout7->setContentsMargins(2, 2, 2, 2);
  sa_CraftBox = Named(new QScrollArea(gb_CraftBox), "sa_CraftBox");
  sa_CraftBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  sa_CraftBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The content widget keeps its own 770x500 size instead of following the viewport. Content
  // taller than the pane therefore scrolls vertically, while horizontal scrolling is switched off
  // and the width is capped at 770.
  sa_CraftBox->setWidgetResizable(false);
  sac_CraftBox = Named(new QWidget(), "sac_CraftBox");
  sac_CraftBox->setMinimumHeight(500);
  sac_CraftBox->setMaximumWidth(770);
  sac_CraftBox->resize(770, 500);
  sa_CraftBox->setWidget(sac_CraftBox);
  vboxLayout7->addWidget(sa_CraftBox);

  // Fourth pane: company, description, folder.
  auto* widget9 = Named(new QWidget(splitter), "widget9");
  // Fixed at 80 pixels, enough for the three grid rows with 2-pixel spacing between them.
  widget9->setFixedHeight(80);
  auto* gridLayout5 = Named(new QGridLayout(widget9), "gridLayout5");
  gridLayout5->setContentsMargins(0, 0, 0, 0);
  gridLayout5->setVerticalSpacing(2);
  l_CompanyName = Named(new QLabel(widget9), "l_CompanyName");
  ddl_CompanyName = Named(new QComboBox(widget9), "ddl_CompanyName");
  ddl_CompanyName->setMinimumWidth(300);
  btn_Logout = LinkButton(widget9, "btn_Logout", false);
  btn_Refresh = LinkButton(widget9, "btn_Refresh", false);
  btn_Login = LinkButton(widget9, "btn_Login", false);
  cb_IsCloseBySave = Named(new QCheckBox(widget9), "cb_IsCloseBySave");
  // Checked by default.
  cb_IsCloseBySave->setChecked(true);
  auto* hboxLayout4 = Named(new QHBoxLayout(), "gridLayout6");
  hboxLayout4->addWidget(ddl_CompanyName);
  hboxLayout4->addWidget(btn_Logout);
  hboxLayout4->addWidget(btn_Refresh);
  hboxLayout4->addWidget(btn_Login);
  hboxLayout4->addStretch();
  hboxLayout4->addWidget(cb_IsCloseBySave);
  // Column 0 holds the right-aligned captions; column 1 holds each row's controls.
  gridLayout5->addWidget(l_CompanyName, 0, 0, Qt::AlignRight);
  gridLayout5->addLayout(hboxLayout4, 0, 1);

  l_ProductRemark = Named(new QLabel(widget9), "l_ProductRemark");
  txb_ProductRemark = Named(new QLineEdit(widget9), "txb_ProductRemark");
  cb_IsCountSuffix = Named(new QCheckBox(widget9), "cb_IsCountSuffix");
  // Dark red text makes this option stand out from the other check boxes.
  cb_IsCountSuffix->setStyleSheet("color: rgb(170, 0, 0);");
  rbtn_SavePDF = Named(new QRadioButton(widget9), "rbtn_SavePDF");
  // PDF is the default format. The two radio buttons share parent widget9 and are its only radio
  // buttons, so their auto-exclusivity makes exactly one of them checked.
  rbtn_SavePDF->setChecked(true);
  rbtn_SaveCDR = Named(new QRadioButton(widget9), "rbtn_SaveCDR");
  auto* remarkRow = Named(new QHBoxLayout(), "gridLayout7");
  remarkRow->addWidget(txb_ProductRemark);
  remarkRow->addWidget(cb_IsCountSuffix);
  remarkRow->addWidget(rbtn_SavePDF);
  remarkRow->addWidget(rbtn_SaveCDR);
  gridLayout5->addWidget(l_ProductRemark, 1, 0, Qt::AlignRight);
  gridLayout5->addLayout(remarkRow, 1, 1);

  cb_IsDefautPath = Named(new QCheckBox(widget9), "cb_IsDefautPath");
  txb_DefautPath = Named(new QLineEdit(widget9), "txb_DefautPath");
  btn_DefaultPath = Named(new QPushButton(widget9), "btn_DefaultPath");
  btn_DefaultPath->setFixedWidth(50);
  // Save sits at the end of the folder row.
  btn_Save = KxForm::MakeButton(widget9, "btn_Save", true);
  auto* pathRow = Named(new QHBoxLayout(), "gridLayout8");
  pathRow->addWidget(txb_DefautPath);
  pathRow->addWidget(btn_DefaultPath);
  pathRow->addWidget(btn_Save);
  gridLayout5->addWidget(cb_IsDefautPath, 2, 0, Qt::AlignRight);
  gridLayout5->addLayout(pathRow, 2, 1);

  splitter->addWidget(widget);
  splitter->addWidget(widget7);
  splitter->addWidget(widget8);
  splitter->addWidget(widget9);
  // Extra height is shared 3:2 between the list pane and the craft pane. For example, 50 more
  // pixels give the lists 30 and the crafts 20. The combo row and the bottom pane have fixed
  // heights and stay as they are.
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(2, 2);

  // Builds one tab chain. It starts at Save and continues through the lists, the combo row, the
  // company row, the description, the folder row, the close option and the format buttons.
  setTabOrder(btn_Save, lv_CategoryList);
  setTabOrder(lv_CategoryList, lv_ProductList);
  setTabOrder(lv_ProductList, lv_PaperList);
  setTabOrder(lv_PaperList, btn_CustomSize);
  setTabOrder(btn_CustomSize, lv_SizeList);
  setTabOrder(lv_SizeList, lv_NormalQuantityList);
  setTabOrder(lv_NormalQuantityList, lv_LargeQuantityList);
  setTabOrder(lv_LargeQuantityList, cb_IsRoughPart);
  setTabOrder(cb_IsRoughPart, ddl_FaceType);
  setTabOrder(ddl_FaceType, ddl_CellCount);
  setTabOrder(ddl_CellCount, ddl_PieceCount);
  setTabOrder(ddl_PieceCount, ddl_CompanyName);
  setTabOrder(ddl_CompanyName, btn_Logout);
  setTabOrder(btn_Logout, btn_Refresh);
  setTabOrder(btn_Refresh, btn_Login);
  setTabOrder(btn_Login, txb_ProductRemark);
  setTabOrder(txb_ProductRemark, cb_IsCountSuffix);
  setTabOrder(cb_IsCountSuffix, cb_IsDefautPath);
  setTabOrder(cb_IsDefautPath, txb_DefautPath);
  setTabOrder(txb_DefautPath, btn_DefaultPath);
  setTabOrder(btn_DefaultPath, cb_IsCloseBySave);
  setTabOrder(cb_IsCloseBySave, rbtn_SavePDF);
  setTabOrder(rbtn_SavePDF, rbtn_SaveCDR);

  // Must come last, because it sets texts on every labelled widget created above.
  RetranslateUi();
}

void KxSaveAsDialog::RetranslateUi() {
  // The context string has to match the one in the translation catalogue; otherwise no translated
  // text is found and the source text is shown.
  auto tr = [](const char* text) {
    return QCoreApplication::translate("KxSaveAsDialog", text);
  };
  // All user-visible texts are set here rather than at creation, so calling this again after a
  // language change refreshes the whole form.
  setWindowTitle(tr("另存为"));
  l_Loading->setText(tr("正在加载产品数据, 请稍后..."));
  l_CategoryList->setText(tr("产品类型："));
  l_ProductList->setText(tr("产品名称："));
  l_PaperList->setText(tr("纸张："));
  l_SizeList->setText(tr("尺寸："));
  btn_CustomSize->setText(tr("自定义尺寸"));
  l_NormalQuantityList->setText(tr("印量："));
  l_LargeQuantityList->setText(tr("印量(万)："));
  cb_IsRoughPart->setText(tr("毛料出货"));
  l_FaceType->setText(tr("面数："));
  l_CellCount->setText(tr("模数："));
  l_PieceCount->setText(tr("件数/款数："));
  gb_CraftBox->setTitle(tr("后加工："));
  l_CompanyName->setText(tr("公司名称："));
  btn_Logout->setText(tr("退出"));
  btn_Refresh->setText(tr("刷新产品"));
  btn_Login->setText(tr("登录新公司"));
  cb_IsCloseBySave->setText(tr("保存后关闭该文档"));
  l_ProductRemark->setText(tr("内容描述："));
  rbtn_SavePDF->setText(tr("PDF"));
  rbtn_SaveCDR->setText(tr("CDR"));
  cb_IsDefautPath->setText(tr("保存路径："));
  btn_DefaultPath->setText(tr("..."));
  btn_Save->setText(tr("保存"));
}
