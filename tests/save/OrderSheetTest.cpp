// The processing bill on one template set: generation with its fields and
// barcode, missing templates and host faults, saving as PDF, deleting, the menu.
#include "ActionTestSupport.h"
#include "KxNamedPipe.h"
#include "SaveServicesDouble.h"
#include "SaveTestSupport.h"

#include <IKxSaveCommands.h>
#include <Communicator.h>
#include <KxContractCraft.h>
#include <save/KxOrderSheet.h>
#include <save/KxPdfExport.h>
#include <kxhost/Layer.h>
#include <kxhost/Page.h>
#include <kxhost/Shape.h>
#include <kxhost/Text.h>
#include <kxplatform/MessageLoop.h>

#include <QTemporaryDir>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Builds one type 6 shape named name, its frame given as left, bottom, right, top, with an empty
// text in 宋体 at size 10; tests find it by name and read its text after generation.
std::string Field(const std::string& name, double left, double bottom, double right, double top) {
  return R"({"type":6,"name":")" + name + R"(","frame":[)" + std::to_string(left) + "," + std::to_string(bottom) + "," +
         std::to_string(right) + "," + std::to_string(top) + R"(],"text":{"string":"","font":"宋体","size":10}})";
}

// A template: the ten fields, the barcode's placeholder and a frame.
std::string TemplateJson() {
  std::string shapes = Rect("frame", 0, 0, 200, 280);
  const char* fields[] = {"加工单名", "传档日期", "纸张规格", "印刷方式", "印量",
                          "加工备注", "检档人",   "生产单号", "制单备注"};
  // The nine fields go down from top 270 in steps of 15, each 10 high: the first spans 260 to 270,
  // the ninth 140 to 150.
  double top = 270;
  for (const char* field : fields) {
    shapes += "," + Field(field, 10, top - 10, 90, top);
    top -= 15;
  }
  // 180 wide here (10 to 190); after generation the test expects a width of 150.
  shapes += "," + Field("档名", 10, 20, 190, 30);  // wider than 150
  // A type 1 placeholder where the barcode goes; tests tell a drawn barcode (type 3) from a
  // left-over placeholder (type 1) by type.
  shapes += R"(,{"type":1,"name":"生产单号条码","box":[100,240,190,265]})";
  // The shapes sit on layer 2 after a guides layer; tests count layer 2's shapes on each page.
  return R"({"format":"kx-standin-document","version":1,"pages":[{"size":[210,297],"activeLayer":2,"layers":[)"
         R"({"kind":"guides","name":"辅助线"},{"name":"图层 1","shapes":[)" +
         shapes + "]}]}]}";
}

class OrderSheetTest : public ActionTest {
 protected:
  // No file exists for 印刷, so that craft's page always comes from 通用.cdr, while 覆膜 has its own
  // template.
  OrderSheetTest() {
    UseBarcodeFont();
    folder = dir.path().toStdString() + "/templates/";
    fs::create_directory(folder);
    WriteText(folder + "通用.cdr", TemplateJson());
    WriteText(folder + "覆膜.cdr", TemplateJson());
    // The third craft is built with false where the other two have true, and gets no bill page.
    crafts = {{"01", "印刷", "P1", "印刷", "", "", true, false},
              {"02", "覆膜", "F1", "覆膜", "哑膜", "", true, false},
              {"03", "烫金", "H1", "烫金", "", "", false, false}};
    // Pointers into crafts: after resizing the vector the list has to be rebuilt, as
    // FieldEdgeCases does.
    for (KxContractCraft& craft : crafts) services.orderData.crafts.push_back(&craft);
    services.hasOrderData = true;
    services.orderData.templateFolder = folder;
    services.orderData.orderNo = "KX2024";
    services.orderData.date = "2016-12-12 09:30:00";
    services.orderData.fileName = "D:\\orders\\星河名片.cdr";
    services.orderData.checkMan = "王工";
    services.orderData.paper = "300g铜版纸";
    services.orderData.printCount = 2000;
    services.orderData.faces = 2;
    services.orderSheetPath = dir.path().toStdString() + "/加工单_card.pdf";
    Open(PageJson(Rect("card", 0, 0, 90, 54)));
  }
  ~OrderSheetTest() override { UseBarcodeFont(); }

  std::vector<std::string> PageNames() const {
    std::vector<std::string> names;
    for (LONG i = 1; i <= document.Pages().Count(); ++i) names.push_back(Utf8(document.Pages().Item(i).Name()));
    return names;
  }
  std::string Text(LONG page, const wchar_t* field) const {
    // A field that cannot be found reads as "<missing>" instead of failing the test.
    kxhost::Shape shape = document.Pages().Item(page).FindShape(field, 6, 0, VARIANT_TRUE);
    return shape ? Utf8(shape.Text().Story().Text()) : "<missing>";
  }
  kxhost::Shape Barcode(LONG page) const {
    // Type 0 finds the shape by name whatever it is, drawn barcode or placeholder.
    return document.Pages().Item(page).FindShape(L"生产单号条码", 0, 0, VARIANT_TRUE);
  }
  void Generate() { GenerateOrderSheet(*context, services); }
  // The pages with their content: the dump without the settings and the
  // master's switches (set before the generation's group) and without the
  // selection, which no undo restores.
  std::string Content() const {
    std::string dump = Dump();
    // Keeps the text from "pages" up to "settings"; 16 is the length of "selected": true, so each
    // match is replaced whole.
    dump = dump.substr(dump.find("\"pages\""));
    dump = dump.substr(0, dump.find("\"settings\""));
    for (size_t at; (at = dump.find("\"selected\": true")) != std::string::npos;)
      dump.replace(at, 16, "\"selected\": false");
    return dump;
  }

  QTemporaryDir dir;
  std::string folder;
  std::vector<KxContractCraft> crafts;
  SaveServicesDouble services;
};

TEST_F(OrderSheetTest, OneFilledPagePerPrintedCraftInCraftOrder) {
  // A bill page from an earlier run; generation replaces it and undo brings it back.
  document.AddPages(1).SetName(L"加工单: 旧");
  document.SetReferencePoint(7);
  Generate();
  EXPECT_EQ(PageNames(), (std::vector<std::string>{"", "加工单: 印刷", "加工单: 覆膜"}));
  EXPECT_EQ(Text(2, L"加工单名"), "印刷加工单");
  // From "2016-12-12 09:30:00" the field shows "12-12"; from the path only the file name shows.
  EXPECT_EQ(Text(2, L"传档日期"), "12-12");
  EXPECT_EQ(Text(2, L"档名"), "星河名片.cdr");
  EXPECT_NEAR(document.Pages().Item(2).FindShape(L"档名", 6, 0, VARIANT_TRUE).SizeWidth(), 150, 1e-6);
  EXPECT_EQ(Text(2, L"纸张规格"), "300g铜版纸");
  EXPECT_EQ(Text(2, L"印刷方式"), "双面");
  EXPECT_EQ(Text(2, L"印量"), "2000");
  EXPECT_EQ(Text(2, L"加工备注"), "印刷");
  // The craft's extra text follows in parentheses: 覆膜 with 哑膜 gives 覆膜(哑膜).
  EXPECT_EQ(Text(3, L"加工备注"), "覆膜(哑膜)");
  EXPECT_EQ(Text(2, L"检档人"), "王工");
  EXPECT_EQ(Text(2, L"生产单号"), "KX2024");
  EXPECT_EQ(Text(2, L"制单备注"), "制单备注");
  // The barcode replaced its placeholder and is grouped with the template.
  for (LONG page : {2, 3}) {
    kxhost::Shape barcode = Barcode(page);
    ASSERT_TRUE(barcode) << page;
    EXPECT_EQ(barcode.Type(), 3);
    EXPECT_TRUE(barcode.ParentGroup());
    // Template and barcode are grouped, so layer 2 holds a single shape.
    EXPECT_EQ(document.Pages().Item(page).Layers().Item(2).Shapes().Count(), 1);
  }
  // The template's left middle at (0, 0); millimetres; settings restored.
  kxhost::Shape sheet = document.Pages().Item(2).Layers().Item(2).Shapes().Item(1);
  EXPECT_NEAR(sheet.LeftX(), 0, 1e-6);
  EXPECT_NEAR((sheet.TopY() + sheet.BottomY()) / 2, 0, 1e-6);
  EXPECT_EQ(document.Unit(), kxhost::UnitMillimeter);
  EXPECT_EQ(document.ReferencePoint(), 7);
  // Optimization is off and no command group is left open afterwards.
  EXPECT_EQ(host.application().Optimization(), VARIANT_FALSE);
  EXPECT_EQ(host.openGroupDepth(document), 0);
  EXPECT_TRUE(Boxes().empty());
  // One undo step takes it all back, the old bill page included.
  document.Undo(0);
  EXPECT_EQ(PageNames(), (std::vector<std::string>{"", "加工单: 旧"}));
}

TEST_F(OrderSheetTest, FieldEdgeCases) {
  struct Row {
    const char* what;
    std::string date, orderNo, props;
    int faces;
    const char *shownDate, *remark, *faceText;
    bool barcode, placeholderLeft;
  };
  const Row rows[] = {
      {"a date without a time shows its last four characters", "20161212", "kx12", "", 1, "1212", "印刷", "单面", true,
       false},
      {"a short date is sliced only as far as it goes", "1:2", "KX2024", "", 3, "", "印刷", "双面", true, false},
      {"no order number: no number, no barcode, the placeholder stays", "", "", "", 2, "", "印刷", "双面", false, true},
      {"a character Code 39 lacks: no barcode, the placeholder goes", "2016", "KX*20", "", 2, "2016", "印刷", "双面",
       false, false},
  };
  // With one craft each row yields page 2; the pointer list is rebuilt because resize may move the
  // elements.
  crafts.resize(1);
  services.orderData.crafts = {&crafts[0]};
  for (const Row& row : rows) {
    services.orderData.date = row.date;
    services.orderData.orderNo = row.orderNo;
    services.orderData.faces = row.faces;
    Generate();
    // Rows run on the same document, so a count of 2 shows each generation replaced the previous
    // row's bill page.
    ASSERT_EQ(document.Pages().Count(), 2) << row.what;
    EXPECT_EQ(Text(2, L"传档日期"), row.shownDate) << row.what;
    EXPECT_EQ(Text(2, L"印刷方式"), row.faceText) << row.what;
    EXPECT_EQ(Text(2, L"生产单号"), row.orderNo) << row.what;
    kxhost::Shape barcode = Barcode(2);
    EXPECT_EQ(barcode && barcode.Type() == 3, row.barcode) << row.what;
    EXPECT_EQ(barcode && barcode.Type() == 1, row.placeholderLeft) << row.what;
  }
  // Logged for the row whose date is empty.
  EXPECT_TRUE(Logged("传档日期为空."));
  EXPECT_TRUE(Logged("生产单号含有条码不能表示的字符, 未生成条码."));
  // Only the bill without its barcode is told of, with the reason.
  EXPECT_EQ(Boxes(), std::vector<std::string>{"提示|生产单号“KX*20”含有Code 39条码不能表示的字符, 加工单未生成条码."});
}

TEST_F(OrderSheetTest, GeneralTemplateStandsInAndMissingTemplatesUndoEverything) {
  // The 覆膜 craft falls back to 通用.cdr and still gets its page.
  fs::remove(folder + "覆膜.cdr");
  Generate();
  EXPECT_EQ(PageNames(), (std::vector<std::string>{"", "加工单: 印刷", "加工单: 覆膜"}));
  // Without the general template the whole generation is undone.
  fs::remove(folder + "通用.cdr");
  // Content leaves out settings and selection, so equality means every page and shape is as
  // before.
  const std::string before = Content();
  Generate();
  EXPECT_EQ(Content(), before);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"提示|加工单模板不存在, 生成失败!"});
  EXPECT_EQ(host.application().Optimization(), VARIANT_FALSE);
}

TEST_F(OrderSheetTest, CraftNamesThatAreNoFileNamesUseTheGeneralTemplate) {
  // Placed where "../evil" would point from the templates folder; the general template must be
  // used and no box shown.
  WriteText(dir.path().toStdString() + "/evil.cdr", "RIFF not ours");
  crafts[0].Name = "../evil";
  Generate();
  EXPECT_EQ(PageNames()[1], "加工单: ../evil");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(OrderSheetTest, APipeFolderOrDeviceUnderATemplatesNameIsNoTemplate) {
  // The craft's own name is taken by something the host could not read (a
  // pipe would hold it for ever): the general template stands in.
  const std::string own = folder + "覆膜.cdr";
  // Each case fills 覆膜.cdr's path with something that is not a plain file; both bill pages must
  // still come out.
  for (const char* thing : {"pipe", "folder", "link to a pipe"}) {
    SCOPED_TRACE(thing);
    fs::remove(own);
    std::unique_ptr<kxtest::KxNamedPipe> pipe;
    if (std::string(thing) == "pipe") {
      pipe = std::make_unique<kxtest::KxNamedPipe>(own);
    } else if (std::string(thing) == "folder") {
      fs::create_directory(own);
    } else {
      pipe = std::make_unique<kxtest::KxNamedPipe>(folder + "pipe");
      // A relative target, so the link points at the pipe in the same templates folder.
      fs::create_symlink("pipe", own);
    }
    Generate();
    EXPECT_EQ(PageNames(), (std::vector<std::string>{"", "加工单: 印刷", "加工单: 覆膜"}));
    if (pipe) {
      // Nobody opened the pipe, so generation never blocked on it.
      EXPECT_FALSE(pipe->WasWaitedOn());
    }
    // Closing the pipe and removing the path frees the name for the next case.
    pipe.reset();
    fs::remove(own);
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(OrderSheetTest, HostFaultsAndForeignTemplatesUndoTheGeneration) {
  document.AddPages(1).SetName(L"加工单: 旧");
  const std::string before = Content();
  // The host fault yields its own error box before the template box, and the content stays as it
  // was.
  host.faults().failOn("ImportFilter.Finish", 2);
  Generate();
  EXPECT_EQ(Content(), before);
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0], "InternalSaveAs Error|Unspecified error");
  EXPECT_EQ(Boxes()[1], "提示|加工单模板不存在, 生成失败!");
  EXPECT_EQ(host.application().Optimization(), VARIANT_FALSE);

  host.faults().reset();
  // Not a template the host can import; with 覆膜.cdr gone both crafts depend on it.
  WriteText(folder + "通用.cdr", "RIFF....CDR");
  fs::remove(folder + "覆膜.cdr");
  Generate();
  EXPECT_EQ(Content(), before);
  ASSERT_EQ(Boxes().size(), 4u);
  // rfind with position 0 tests that the third box starts with the host's error title.
  EXPECT_EQ(Boxes()[2].rfind("InternalSaveAs Error|", 0), 0u);
}

TEST_F(OrderSheetTest, NoCraftsNoBill) {
  services.hasOrderData = false;
  Generate();
  EXPECT_EQ(document.Pages().Count(), 1);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"提示|该文档无加工单"});
}

TEST_F(OrderSheetTest, MissingFontKeepsThePagesWithoutBarcodeOrPlaceholder) {
  UseBarcodeFont(false);
  Generate();
  EXPECT_EQ(document.Pages().Count(), 3);
  // Without the font neither barcode nor placeholder remains, and one box is shown per bill page.
  EXPECT_FALSE(Barcode(2));
  EXPECT_FALSE(Barcode(3));
  EXPECT_EQ(Boxes(), std::vector<std::string>(2, "提示|请安装“3 of 9 Barcode”字体"));
}

TEST_F(OrderSheetTest, SavePublishesTheBillPagesAndDeletesThem) {
  // Saving first gives the document a file; without one SaveOrderSheet stops, as the last save
  // test shows.
  SaveDocumentAs(host.application(), document, dir.path().toStdString() + "/card.cdr", false);
  crafts[1].IsPrint = false;
  Generate();  // page 2
  document.AddPages(1).SetName(L"背面");
  // Named with the bill prefix by hand, so it is published too although generation did not make
  // it.
  document.AddPages(1).SetName(L"加工单: 手工");
  document.Pages().Item(2).SetName(L"加工单: 印刷");
  // Pages: 1 card, 2 bill, 3 back, 4 bill.
  host.journal().clear();
  SaveOrderSheet(*context, services);
  const auto publishes = host.publishes();
  ASSERT_EQ(publishes.size(), 1u);
  // Pages are picked by name, not position: 2 and 4, skipping 背面 at 3; afterwards they are
  // deleted.
  EXPECT_EQ(publishes[0].pages, (std::vector<LONG>{2, 4}));
  EXPECT_EQ(PageNames(), (std::vector<std::string>{"", "背面"}));
  EXPECT_EQ(host.application().Optimization(), VARIANT_FALSE);
  const std::string pdf = services.orderSheetPath;
  EXPECT_EQ(PdfInfo(pdf, "Pages"), "2");
  EXPECT_EQ(PdfInfo(pdf, "Creator"), "RaDiza");
  EXPECT_EQ(PdfInfo(pdf, "Page size"), "595 x 842 pts (A4)");
  // The bill's barcode, moved onto the page with its sheet, is read back.
  const std::string png = dir.path().toStdString() + "/bill";
  // pdftoppm names the first page's image the prefix plus "-1.png".
  RunTool("pdftoppm -r 200 -png -f 1 -l 1 " + Quoted(pdf) + " " + Quoted(png));
  EXPECT_EQ(ReadBarcodes(png + "-1.png"), "CODE-39:KX2024\n");
}

// A bill PDF the user may not write is not replaced: the publish fails with
// an error box and the bill pages stay for another try.
TEST_F(OrderSheetTest, AReadOnlyBillIsNotReplaced) {
  SaveDocumentAs(host.application(), document, dir.path().toStdString() + "/card.cdr", false);
  Generate();
  const std::string pdf = services.orderSheetPath;
  WriteText(pdf, "old bill");
  // Read permission only; the old bytes must stay, one box is shown and all three pages remain.
  fs::permissions(pdf, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  SaveOrderSheet(*context, services);
  EXPECT_TRUE(Slurp(pdf) == "old bill") << "the bill was replaced";
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(document.Pages().Count(), 3) << "the bill pages stay";
  EXPECT_EQ(host.application().Optimization(), VARIANT_FALSE);
}

TEST_F(OrderSheetTest, SaveWithoutBillPagesOrWithoutAFileStops) {
  // Without bill pages only the box asking to generate first appears.
  SaveOrderSheet(*context, services);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"提示|请先生成加工单"});
  // A document never saved keeps its bill pages and gets no PDF.
  Generate();
  SaveOrderSheet(*context, services);
  EXPECT_EQ(Boxes(),
            (std::vector<std::string>{"提示|请先生成加工单", "提示|文档尚未保存, 请先保存文档, 再保存加工单."}));
  EXPECT_EQ(document.Pages().Count(), 3);
  EXPECT_TRUE(host.publishes().empty());
  EXPECT_EQ(host.application().Optimization(), VARIANT_FALSE);
  EXPECT_EQ(document.ReferencePoint(), 9);
}

TEST_F(OrderSheetTest, DeletingKeepsOnePageAndNeedsNoDocument) {
  // Deleting never leaves a document without pages: the only page stays, with an empty name.
  document.Pages().Item(1).SetName(L"加工单: 印刷");
  DeleteOrderSheetPages(*context);
  EXPECT_EQ(PageNames(), std::vector<std::string>{""});
  host.discard(document);
  DeleteOrderSheetPages(*context);  // quietly
  // Without a document the menu is not shown and 0 comes back.
  EXPECT_EQ(ShowOrderSheetMenu(*context, context->communicator->Window()), 0);
}

// Records which commands arrive; its ShowOrderSheetMenu returns 0 and records nothing.
class MenuChoices : public IKxSaveCommands {
 public:
  std::vector<std::string> calls;
  void OnSaveCommand() override { calls.push_back("save command"); }
  void OnPublishPdfCommand() override { calls.push_back("publish"); }
  int ShowOrderSheetMenu(HWND) override { return 0; }
  void GenerateOrderSheet() override { calls.push_back("generate"); }
  void SaveOrderSheet() override { calls.push_back("save"); }
};

TEST_F(OrderSheetTest, MenuChoiceComesBackToTheCoreWindow) {
  MenuChoices choices;
  IKxSaveCommands* previous = context->saveCommands;
  // Put back at 801, before choices goes out of scope.
  context->saveCommands = &choices;
  // Scripted picks in order; the recorded calls show 112 came back as save and 111 as generate.
  dialogs.ExpectMenu(112);
  dialogs.ExpectMenu(111);
  EXPECT_EQ(ShowOrderSheetMenu(*context, context->communicator->Window()), 1);
  HMENU menu = context->orderSheetMenu;
  // The menu handle made on the first call is kept and reused.
  EXPECT_EQ(ShowOrderSheetMenu(*context, context->communicator->Window()), 1);
  EXPECT_EQ(context->orderSheetMenu, menu);  // made once
  // Choices arrive as posted messages, so nothing is recorded until the queue is pumped.
  kx::PumpPostedMessages();
  context->saveCommands = previous;
  EXPECT_EQ(choices.calls, (std::vector<std::string>{"save", "generate"}));
  const auto requests = dialogs.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].text, L"&生成加工单\n&保存加工单");
  EXPECT_TRUE(dialogs.Failures().empty());
}

}  // namespace
