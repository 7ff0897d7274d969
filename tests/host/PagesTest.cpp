// Pages, the master page and layers.
#include "HostTestSupport.h"

using namespace hosttest;

// Item(0) is the master page, yet Count() leaves it out: this one-page fixture counts 1, Item(0)
// and Item(1) both resolve, and Item(2) or Item(-1) give DISP_E_BADINDEX. The master has three
// layers with guides first, and it can be neither activated nor deleted.
TEST(Pages, ItemZeroIsTheMasterPage) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto pages = doc.Pages();
  EXPECT_EQ(pages.Count(), 1);
  auto master = pages.Item(0);
  EXPECT_TRUE(master.sameObject(doc.MasterPage()));
  EXPECT_EQ(master.Index(), 0);
  EXPECT_EQ(master.Layers().Count(), 3);
  EXPECT_EQ(master.Layers().Item(1).IsGuidesLayer(), VARIANT_TRUE);
  EXPECT_EQ(ErrorOf([&] { master.Activate(); }), E_FAIL);
  EXPECT_EQ(ErrorOf([&] { master.Delete(); }), E_FAIL);
  EXPECT_EQ(ErrorOf([&] { pages.Item(2); }), DISP_E_BADINDEX);
  EXPECT_EQ(ErrorOf([&] { pages.Item(-1); }), DISP_E_BADINDEX);
  // AllLayers: own layers, then the master's three special ones.
  auto page = pages.Item(1);
  // Page 1 has two layers of its own plus the master's three, so AllLayers() counts 5 and the grid
  // layer comes last; each page still has its own guides layer, not the master's.
  EXPECT_EQ(page.AllLayers().Count(), 5);
  EXPECT_TRUE(page.AllLayers().Item(5).sameObject(page.GridLayer()));
  EXPECT_FALSE(page.GuidesLayer().sameObject(master.GuidesLayer()));
}

TEST(Pages, SizeZeroIsRefusedAndNothingChanges) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto page = doc.ActivePage();
  std::string before = standin::dumpCanonical(doc);
  // Zero or negative sizes are refused, from SetSize and from AddPagesEx alike, and the dump and
  // an undo depth of 0 show that no step was recorded.
  EXPECT_EQ(ErrorOf([&] { page.SetSize(0, 100); }), E_INVALIDARG);
  EXPECT_EQ(ErrorOf([&] { page.SetSize(0, -2); }), E_INVALIDARG);
  EXPECT_EQ(ErrorOf([&] { doc.AddPagesEx(1, 100, 0); }), E_INVALIDARG);
  EXPECT_EQ(standin::dumpCanonical(doc), before);
  EXPECT_EQ(host.undoDepth(doc), 0);
  // The master's size is the default of new pages; resizing moves no shape.
  doc.MasterPage().SetSize(100, 200);
  // The added page takes the master's width of 100.
  auto added = doc.AddPages(1);
  EXPECT_DOUBLE_EQ(added.SizeWidth(), 100);
  page.SetSize(10, 10);
  EXPECT_DOUBLE_EQ(doc.byLabel("a").LeftX(), 0);
}

// InsertPagesEx(1, before, 1) puts one page ahead of page 1, which moves to index 2. Inserting two
// pages after page 2 then gives indices 3 and 4 and returns the first of them, for 4 pages in all,
// so index 5 is out of range.
TEST(Pages, InsertDeleteAndActivePage) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto first = doc.ActivePage();
  auto before = doc.InsertPagesEx(1, VARIANT_TRUE, 1, 50, 50);
  auto after = doc.InsertPagesEx(2, VARIANT_FALSE, 2, 60, 60);
  EXPECT_EQ(before.Index(), 1);
  EXPECT_EQ(first.Index(), 2);
  EXPECT_EQ(after.Index(), 3);
  EXPECT_EQ(doc.Pages().Count(), 4);
  EXPECT_TRUE(doc.ActivePage().sameObject(first));  // inserted pages are not activated
  EXPECT_EQ(ErrorOf([&] { doc.InsertPagesEx(1, VARIANT_TRUE, 5, 50, 50); }), DISP_E_BADINDEX);
  first.Delete();  // the page now at its index becomes active
  EXPECT_TRUE(doc.ActivePage().sameObject(after));
  // Asking for pages 1 to 3 when only three exist is refused, and the count stays 3.
  EXPECT_EQ(ErrorOf([&] { doc.DeletePages(1, 3); }), E_FAIL);
  EXPECT_EQ(doc.Pages().Count(), 3);
  // New pages: [guides, "图层 1"] with the normal layer active.
  EXPECT_EQ(after.Layers().Count(), 2);
  EXPECT_EQ(after.ActiveLayer().Name(), L"图层 1");
  EXPECT_EQ(after.Layers().Item(1).Name(), L"辅助线");
}

TEST(Pages, LayerDeleteAndActivation) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto page = doc.ActivePage();
  auto layer = page.ActiveLayer();
  // The guides layer cannot be deleted.
  EXPECT_EQ(ErrorOf([&] { page.GuidesLayer().Delete(); }), E_FAIL);
  auto temp = page.CreateLayer(L"TempLayer");
  temp.Activate();
  EXPECT_TRUE(doc.ActiveLayer().sameObject(temp));
  temp.Delete();  // the first normal layer takes over
  EXPECT_TRUE(doc.ActiveLayer().sameObject(layer));
  layer.SetPrintable(VARIANT_FALSE);
  EXPECT_EQ(layer.Printable(), VARIANT_FALSE);
  // The journal shows exactly one Printable set.
  EXPECT_EQ(host.journal().count("Layer.Printable="), 1);
}
