/*
 * Builds, publishes and removes processing-bill pages in the active host document.
 * GenerateOrderSheet adds one A4 page per printable craft, imports that craft's template and fills
 * its named fields and barcode through SheetFiller. SaveOrderSheet aligns each bill page's shapes,
 * publishes those pages to one PDF and then deletes them. Bill pages are recognised only by the
 * page-name prefix, which AddSheetPage writes and IsOrderSheetPage tests.
 */
#include "KxOrderSheet.h"

#include <KxHostVersion.h>
#include "KxBarcodeText.h"
#include "KxPdfExport.h"
#include "KxSaveText.h"

#include <KxConfigFile.h>
#include <KxContractPaths.h>
#include <KxCommandContext.h>
#include <KxContractCraft.h>
#include <IKxFrameServices.h>
#include <IKxLogger.h>

#include <cstring>
#include <string>

// Every bill page's name starts with this text; IsOrderSheetPage finds pages by it, so other pages
// must not use it.
const wchar_t* const kKxOrderSheetPagePrefix = L"加工单: ";

namespace {

// Command ids of the popup menu's two items, delivered to the owner window as WM_COMMAND.
constexpr UINT kMenuGenerate = 111;
constexpr UINT kMenuSave = 112;
constexpr double kSheetWidth = 210, kSheetHeight = 297;
constexpr double kFileNameWidthLimit = 150;
const wchar_t kColorContext[] = L"sRGB IEC61966-2.1,Japan Color 2001 Coated,Dot Gain 15%";

// One line of the plug-in's log, formatted as printf does.
void LogAt(KxCommandContext& context, int priority, const char* format, ...) KX_PRINTF(3, 4);
void LogAt(KxCommandContext& context, int priority, const char* format, ...) {
  va_list args;
  va_start(args, format);
  context.frameServices->LogV(priority, format, args);
  va_end(args);
}

// A folder, named pipe or device under a template's name is no template (the
// host would wait on a pipe for ever).
bool Exists(const std::string& path) { return IsRegularFile(path); }

// The craft's own template, else the general one; empty when neither exists.
// A name with a folder in it, or pointing upwards, names no template.
std::string TemplateFor(const std::string& folder, const KxContractCraft& craft) {
  // folder is joined with no separator added, so it must end in one; for a craft named N the file
  // is folder + N + ".cdr".
  if (KxIsPlainFileName(craft.Name) && Exists(folder + craft.Name + ".cdr")) return folder + craft.Name + ".cdr";
  if (Exists(folder + "通用.cdr")) return folder + "通用.cdr";
  return std::string();
}

// Fills one bill page: each field is a text shape found by name on the page, and a field the
// template lacks is skipped without notice.
class SheetFiller {
 public:
  SheetFiller(KxCommandContext& context, const kxhost::Page& page, const KxOrderSheetData& data,
              const KxContractCraft& craft)
      : context_(context), page_(page), data_(data), craft_(craft) {}

  // The order number held characters Code 39 cannot show: no barcode was drawn.
  bool UnencodableOrderNo() const { return unencodable_; }

  // Empty source values are logged at debug level and still written, so the template's placeholder
  // text is replaced by an empty one.
  void Fill() {
    const char* cate = craft_.CateName.c_str();
    if (craft_.CateName.empty()) LogAt(context_, IKxLogger::kDebug, "加工单名为空.");
    Set(L"加工单名", KxWideText(craft_.CateName) + L"加工单");
    if (data_.date.empty()) LogAt(context_, IKxLogger::kDebug, "传档日期为空.");
    Set(L"传档日期", KxUploadDate(KxWideText(data_.date)));
    if (kxhost::Shape name = Set(L"档名", KxWideText(KxFileNameOf(data_.fileName)));
        name && name.SizeWidth() > kFileNameWidthLimit)
      name.SetSizeWidth(kFileNameWidthLimit);
    if (data_.paper.empty()) LogAt(context_, IKxLogger::kDebug, "%s 纸张规格为空.", cate);
    Set(L"纸张规格", KxWideText(data_.paper));
    Set(L"印刷方式", data_.faces == 1 ? L"单面" : L"双面");
    Set(L"印量", std::to_wstring(data_.printCount));
    if (craft_.Name.empty()) LogAt(context_, IKxLogger::kDebug, "%s 加工备注为空.", cate);
    std::wstring remark = KxWideText(craft_.Name);
    if (!craft_.Props.empty()) remark += L"(" + KxWideText(craft_.Props) + L")";
    Set(L"加工备注", remark);
    if (data_.checkMan.empty()) LogAt(context_, IKxLogger::kDebug, "%s 检档人为空.", cate);
    Set(L"检档人", KxWideText(data_.checkMan));
    // Both the order-number text and its barcode are drawn only when there is an order number.
    if (!data_.orderNo.empty()) {
      Set(L"生产单号", KxWideText(data_.orderNo));
      DrawBarcode();
    }
    Set(L"制单备注", L"制单备注");
  }

 private:
  kxhost::Shape Set(const wchar_t* field, const std::wstring& text) {
    kxhost::Shape shape = page_.FindShape(field, kxhost::ShapeText, 0, VARIANT_TRUE);
    if (shape) shape.Text().Story().SetText(text);
    return shape;
  }

  void DrawBarcode() {
    // The placeholder marks the place whatever kind of shape it is.
    kxhost::Shape placeholder = page_.FindShape(L"生产单号条码", 0, 0, VARIANT_TRUE);
    if (!placeholder) return;
    // Start and stop '*' are added here, so an order number "AB12" is drawn as "*AB12*";
    // IsCode39Text refuses '*' inside the number.
    if (IsCode39Text(data_.orderNo)) {
      const std::wstring code = L"*" + KxWideText(data_.orderNo) + L"*";
      kxhost::Shape barcode = DrawBarcodeText(context_.application, context_.mainWindow, code.c_str(),
                                              placeholder.LeftX(), placeholder.TopY());
      if (barcode) {
        barcode.SetName(L"生产单号条码");
        kxhost::ShapeRange all = context_.application.CreateShapeRange();
        kxhost::Shapes shapes = page_.ActiveLayer().Shapes();
        for (LONG i = 1; i <= shapes.Count(); ++i) all.Add(shapes.Item(i));
        all.Group();
      }
    } else {
      LogAt(context_, IKxLogger::kWarn, "生产单号含有条码不能表示的字符, 未生成条码.");
      unencodable_ = true;
    }
    // The placeholder is removed whether the barcode was drawn, refused or failed for a missing
    // font.
    placeholder.Delete();
  }

  KxCommandContext& context_;
  const kxhost::Page& page_;
  const KxOrderSheetData& data_;
  const KxContractCraft& craft_;
  bool unencodable_ = false;
};

// Adds an A4 page named with the prefix plus the craft name and makes it active; a host error
// while making the grid layer non-printing is ignored.
kxhost::Page AddSheetPage(const kxhost::Document& document, const KxContractCraft& craft) {
  kxhost::Page page = document.AddPages(1);
  try {
    page.GridLayer().SetPrintable(VARIANT_FALSE);
  } catch (const kx::HostError&) {
  }
  page.SetSize(kSheetWidth, kSheetHeight);
  page.SetName(kKxOrderSheetPagePrefix);
  page.SetName(page.Name() + KxWideText(craft.Name));
  // Added pages are not activated, and the barcode is drawn on the active layer.
  page.Activate();
  return page;
}

// Imports the template onto the page's active layer and moves the resulting selection to (0, 0)
// under the reference point the caller set; colour contexts are set only for host version 16.
void ImportTemplate(const kxhost::Application& application, const kxhost::Page& page, const std::string& path) {
  kxhost::ImportOptions options = application.CreateImportOptions();
  options.SetOption(1, 0);
  options.SetOption(2, -1);
  if (KxHostVersion() == 16) {
    options.ColorContext().SetText1(kColorContext);
    options.ColorContext().SetText2(kColorContext);
  }
  page.ActiveLayer().ImportEx(KxWideText(path), kxhost::kNativeFormat, options).Finish();
  application.ActiveSelection().SetPosition(0, 0);
}

void ShowHostError(const kx::HostError& error) {
  MessageBoxW(nullptr, error.ErrorMessage().c_str(), L"InternalSaveAs Error", MB_OK | MB_ICONERROR);
}

}  // namespace

// A name that is exactly the five-character prefix still counts, since the size test only needs
// more than four.
bool IsOrderSheetPage(const std::wstring& pageName) {
  return pageName.size() > 4 && pageName.compare(0, std::wcslen(kKxOrderSheetPagePrefix), kKxOrderSheetPagePrefix) == 0;
}

// With a colon: characters 6 to 10, so the form yyyy-MM-dd HH:mm gives MM-dd, or empty for five
// characters or fewer. Otherwise: the last four, so yyyyMMdd gives MMdd.
std::wstring KxUploadDate(const std::wstring& date) {
  if (date.find(L':') != std::wstring::npos) return date.size() > 5 ? date.substr(5, 5) : std::wstring();
  return date.size() > 4 ? date.substr(date.size() - 4) : date;
}

// Letters, digits and the symbols - . space $ / + % pass; '*' fails because it marks start and
// stop, and empty fails. Example: "A-1" is true, "A*1" is false.
bool IsCode39Text(const std::string& text) {
  for (char c : text)
    if (!(c >= '0' && c <= '9') && !(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z') &&
        (c == '\0' || !std::strchr("-. $/+%", c)))  // strchr finds the terminator too
      return false;
  return !text.empty();
}

// The command group bundles all changes of one run; old bill pages are deleted inside it first, so
// repeated runs do not stack pages.
void GenerateOrderSheet(KxCommandContext& context, KxSaveServices& services) {
  kxhost::Application application = context.application;
  kxhost::Document document = application.ActiveDocument();
  if (!document) return;
  KxOrderSheetData data;
  services.GetOrderSheetData(document, data);
  // Our own copy: the facade replaces its craft records on its next contract read.
  std::vector<KxContractCraft> crafts;
  for (const KxContractCraft* craft : data.crafts)
    if (craft) crafts.push_back(*craft);
  if (crafts.empty()) {
    MessageBoxW(nullptr, data.unreadable.empty() ? L"该文档无加工单" : data.unreadable.c_str(), L"提示", MB_OK);
    application.Refresh();
    return;
  }

  bool groupBegun = false, generated = false, unencodable = false;
  try {
    kxhost::Page master = document.MasterPage();
    master.DesktopLayer().SetVisible(VARIANT_TRUE);
    master.GridLayer().SetVisible(VARIANT_FALSE);
    application.SetOptimization(VARIANT_TRUE);
    const LONG referencePoint = document.ReferencePoint();
    document.SetReferencePoint(kxhost::ReferenceLeftMiddle);
    document.BeginCommandGroup(L"加载加工单模板");
    groupBegun = true;
    document.SetUnit(kxhost::UnitMillimeter);
    DeleteOrderSheetPages(context);
    bool missing = false;
    for (const KxContractCraft& craft : crafts) {
      if (!craft.IsPrint) continue;
      const std::string path = TemplateFor(data.templateFolder, craft);
      // One missing template stops the loop and marks the run as not generated, which leads to the
      // Undo call below.
      if (path.empty()) {
        missing = true;
        break;
      }
      kxhost::Page page = AddSheetPage(document, craft);
      ImportTemplate(application, page, path);
      SheetFiller filler(context, page, data, craft);
      filler.Fill();
      unencodable = unencodable || filler.UnencodableOrderNo();
    }
    generated = !missing;
    document.SetReferencePoint(referencePoint);
    application.SetOptimization(VARIANT_FALSE);
    application.ActiveWindow().Refresh();
  } catch (const kx::HostError& error) {
    application.SetOptimization(VARIANT_FALSE);
    application.ActiveWindow().Refresh();
    ShowHostError(error);
  }
  // EndCommandGroup follows only a successful BeginCommandGroup; a host error also leaves
  // generated false and reaches Undo.
  if (groupBegun) {
    document.EndCommandGroup();
    if (!generated) {
      document.Undo(0);
      MessageBoxW(nullptr, L"加工单模板不存在, 生成失败!", L"提示", MB_OK);
    } else if (unencodable) {
      // Once for the run, however many bills lack it.
      const std::wstring text =
          L"生产单号“" + KxWideText(data.orderNo) + L"”含有Code 39条码不能表示的字符, 加工单未生成条码.";
      MessageBoxW(nullptr, text.c_str(), L"提示", MB_OK);
    }
  }
  application.Refresh();
}

// Groups each bill page's shapes and moves them to the page's bottom-left corner, publishes all
// bill pages to one PDF, then removes them.
void SaveOrderSheet(KxCommandContext& context, KxSaveServices& services) {
  kxhost::Application application = context.application;
  kxhost::Document document = application.ActiveDocument();
  if (!document) return;
  try {
    application.SetOptimization(VARIANT_TRUE);
    const LONG referencePoint = document.ReferencePoint();
    document.SetReferencePoint(kxhost::ReferenceBottomLeft);
    std::wstring pages;
    for (LONG j = 1; j <= document.Pages().Count(); ++j) {
      kxhost::Page page = document.Pages().Item(j);
      if (!IsOrderSheetPage(page.Name())) continue;
      // Collects 1-based page numbers as a comma list: bill pages 3 and 5 give "3,5", which
      // KxSetOrderSheetPdfOptions receives.
      pages += (pages.empty() ? L"" : L",") + std::to_wstring(j);
      page.Activate();
      kxhost::Layers layers = page.Layers();
      kxhost::Layer layer;
      // Takes the first non-special layer, falling back to the last layer when every layer is
      // special.
      for (LONG i = 1; i <= layers.Count() && !layer; ++i)
        if (!layers.Item(i).IsSpecial()) layer = layers.Item(i);
      if (!layer) layer = layers.Item(layers.Count());
      kxhost::Shapes shapes = layer.Shapes();
      kxhost::Shape sheet = shapes.Count() > 1    ? shapes.All().Group()
                            : shapes.Count() == 1 ? shapes.Item(1)
                                                  : kxhost::Shape();
      if (sheet) {
        sheet.SetLeftX(0);
        sheet.SetBottomY(0);
      }
    }
    auto finish = [&] {
      application.SetOptimization(VARIANT_FALSE);
      document.SetReferencePoint(referencePoint);
      application.Refresh();
    };
    if (pages.empty()) {
      MessageBoxW(nullptr, L"请先生成加工单", L"提示", MB_OK);
      finish();
      return;
    }
    // A document never saved has no folder for its bill: its pages stay.
    const std::string documentPath = KxNarrowText(document.FullFileName());
    if (documentPath.empty()) {
      LogAt(context, IKxLogger::kWarn, "文档尚未保存, 加工单未发布.");
      finish();
      MessageBoxW(nullptr, L"文档尚未保存, 请先保存文档, 再保存加工单.", L"提示", MB_OK);
      return;
    }
    KxHideGridLayer(document);
    KxSetOrderSheetPdfOptions(document, pages, KxHostVersion() == 16);
    const std::string path = services.GetOrderSheetPath(documentPath);
    KxEnsureFolderOf(path);
    document.PublishToPDF(KxHostPath(path));
    application.SetOptimization(VARIANT_FALSE);
    DeleteOrderSheetPages(context);
    document.SetReferencePoint(referencePoint);
    application.Refresh();
  } catch (const kx::HostError& error) {
    application.SetOptimization(VARIANT_FALSE);
    ShowHostError(error);
    application.Refresh();
  }
}

// i advances only past kept pages, since a deletion shifts the next page into slot i. Example:
// with pages A, bill, bill, i stays 2 for both deletions and A remains.
void DeleteOrderSheetPages(KxCommandContext& context) {
  kxhost::Document document = context.application.ActiveDocument();
  if (!document) return;
  for (LONG i = 1; i <= document.Pages().Count();) {
    if (!IsOrderSheetPage(document.Pages().Item(i).Name())) {
      ++i;
      continue;
    }
    // When the bill is the only page, a blank page is added first so the document is never left
    // without pages.
    if (document.Pages().Count() == 1) document.AddPages(1);
    document.DeletePages(i, 1);
  }
  context.application.ActiveWindow().Refresh();
}

// The menu is created once and kept in the context. Without TPM_RETURNCMD the choice reaches owner
// as WM_COMMAND, so 1 only means the menu was shown.
int ShowOrderSheetMenu(KxCommandContext& context, HWND owner) {
  if (!context.application.ActiveDocument()) return 0;
  POINT cursor{};
  GetCursorPos(&cursor);
  if (!context.orderSheetMenu) {
    context.orderSheetMenu = CreatePopupMenu();
    AppendMenuW(context.orderSheetMenu, MF_STRING, kMenuGenerate, L"&生成加工单");
    AppendMenuW(context.orderSheetMenu, MF_STRING, kMenuSave, L"&保存加工单");
  }
  TrackPopupMenu(context.orderSheetMenu, TPM_RIGHTALIGN, cursor.x, cursor.y, 0, owner, nullptr);
  return 1;
}
