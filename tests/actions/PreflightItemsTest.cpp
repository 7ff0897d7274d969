// The ten preflight items: what their checks report on shapes of the
// stand-in host and what their repairs change.
#include "ActionTestSupport.h"

#include <preflight/items/KxBitmapPreflight.h>
#include <preflight/items/KxColorPreflight.h>
#include <preflight/items/KxEffectPreflight.h>
#include <preflight/items/KxOLEPreflight.h>
#include <preflight/items/KxOutlinePreflight.h>
#include <preflight/items/KxOverprintPreflight.h>
#include <preflight/items/KxPreflightShared.h>
#include <preflight/items/KxSpecialFillPreflight.h>
#include <preflight/items/KxSpecialShapePreflight.h>
#include <preflight/items/KxTextPreflight.h>
#include <KxAllocationCount.h>
#include <kxhost/Application.h>
#include <kxhost/Bitmap.h>
#include <kxhost/Color.h>
#include <kxhost/Fill.h>
#include <kxhost/Outline.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace Preflights = ZaRovavoz::KxCorelDRAW::Actions::Preflights;
using Preflights::KxProblemList;

namespace {

// The box is fixed at 10 to 35.4 on both axes; only mode, resolution and rotation vary between
// calls.
std::string Bitmap(const std::string& label, int mode, int dpi, double rotate) {
  std::ostringstream json;
  // 25.4 mm wide: the pixel count equals the resolution, so it reads exactly.
  json << R"({"label":")" << label << R"(","type":5,"box":[10,10,35.4,35.4],"rotate":)" << rotate
       << R"(,"bitmap":{"mode":)" << mode << R"(,"dpi":)" << dpi << "}}";
  return json.str();
}

// Joins the types with commas in the order the item reported them; an empty list gives "", which
// rows use for "nothing reported".
std::string Str(const KxProblemList& list) {
  std::ostringstream out;
  for (size_t i = 0; i < list.size(); ++i) out << (i ? "," : "") << list[i];
  return out.str();
}

class PreflightItemsTest : public ActionTest {
 protected:
  template <class Item>
  KxProblemList CheckWith(const std::string& label) {
    // A fresh item per call, with placeholder name and key; Check appends the problem types it
    // finds for the labelled shape.
    Item item(context, L"item", L"Key");
    KxProblemList problems;
    item.Check(problems, Shape(label));
    return problems;
  }

  kxhost::Color Free(const std::string& json) {
    // Reopens the document, so each call discards the previous one and its shapes.
    Open(PageJson(R"({"label":"c","type":1,"box":[0,0,1,1],"fill":{"uniform":)" + json + "}}"));
    kxhost::Color color = host.application().CreateColor(L"test");
    // The colour is built by the application and then copied from the fill, so tests can convert
    // and repair it without touching a shape.
    color.CopyAssign(Shape("c").Fill().UniformColor());
    return color;
  }

  // The arguments of each conversion to a bitmap, as the host recorded them.
  std::vector<std::wstring> Conversions() {
    std::vector<std::wstring> args;
    // Each entry's arguments arrive as one string, as in "4, 0, -1, 350, ...".
    for (const auto& entry : host.journal().byName("Shape.ConvertToBitmapEx")) args.push_back(entry.arguments);
    return args;
  }
};

TEST_F(PreflightItemsTest, BitmapCheckTable) {
  // Read together, the rows give the thresholds: monochrome under 1150 gives 7 and ends there;
  // other modes give 10 under 200, 11 from 200 to under 300, 12 above 1250, 9 for any angle not a
  // multiple of 90, and 8 or 6 for the two listed modes, so RGB at 100 dpi gives "8,10".
  struct Row {
    int mode, dpi;
    double rotate;
    const char* expected;
    const char* why;
  } rows[] = {
      {0, 1149, 0, "7", "monochrome under 1150"},
      {0, 1149, 30, "7", "monochrome stops before the rotation test"},
      {0, 1150, 0, "", "monochrome at the margin"},
      {0, 1150, 30, "", "rotated but fine enough"},
      {0, 2400, 0, "", "type 12 is never reported for monochrome"},
      {4, 100, 0, "8,10", "RGB at 100 dpi"},
      {3, 600, 30, "6,9", "palette rotated 30 degrees"},
      {5, 600, 90, "", "exactly 90"},
      {5, 600, 180, "", "exactly 180"},
      {5, 600, 270, "", "exactly 270"},
      {5, 600, 359.9, "9", "359.9 is a rotation"},
      {5, 1300, 0, "12", "above 1250"},
      {5, 1250, 0, "", "1250 itself"},
      {5, 250, 0, "11", "under 300"},
      {5, 200, 0, "11", "200 is not under 200"},
      {5, 199, 0, "10", "under 200"},
  };
  for (const Row& row : rows) {
    // Reopened each row so shape "b" matches the row exactly.
    Open(PageJson(Bitmap("b", row.mode, row.dpi, row.rotate)));
    EXPECT_EQ(Str(CheckWith<Preflights::KxBitmapPreflight>("b")), row.expected) << row.why;
  }
}

TEST_F(PreflightItemsTest, BitmapRepairsByBitmapMode) {
  // One item object is reused on the shapes of both documents below.
  Preflights::KxBitmapPreflight item(context, L"item", L"Bitmap");
  // Colour mode only: in place, the resolution kept.
  Open(PageJson(Bitmap("b", 4, 100, 0)));
  kxhost::Shape shape = Shape("b");
  const LONG id = shape.StaticID();
  // The unchanged StaticID shows the shape was converted in place, not replaced.
  EXPECT_EQ(item.Fix(shape, 1, 0), 1);
  EXPECT_EQ(shape.StaticID(), id);
  EXPECT_EQ(shape.Bitmap().Mode(), kxhost::BitmapCMYK);
  EXPECT_EQ(shape.Bitmap().ResolutionX(), 100);
  // No rasterisation happened for a colour-mode repair.
  EXPECT_TRUE(Conversions().empty());

  // Resolution only: rasterised at 350 dpi with anti-aliasing, RGB kept, bounds kept.
  Open(PageJson(Bitmap("b", 4, 100, 0)));
  // Cleared so Conversions() counts this repair alone.
  host.journal().clear();
  shape = Shape("b");
  EXPECT_EQ(item.Fix(shape, 2, 0), 1);
  ASSERT_EQ(Conversions().size(), 1u);
  // Colour mode, dithered, transparent, resolution, anti-aliasing, colour profile, overprint black, its limit.
  EXPECT_EQ(Conversions()[0], L"4, 0, -1, 350, 1, -1, 0, 95");
  EXPECT_EQ(shape.Bitmap().Mode(), kxhost::BitmapRGB);
  EXPECT_EQ(shape.Bitmap().ResolutionX(), 350);
  // Left edge, width and bottom match the 10 to 35.4 box: rasterising kept the bounds.
  EXPECT_NEAR(shape.LeftX(), 10, 1e-6);
  EXPECT_NEAR(shape.SizeWidth(), 25.4, 1e-6);
  EXPECT_NEAR(shape.BottomY(), 10, 1e-6);
}

TEST_F(PreflightItemsTest, LaterRepairsWorkOnTheShapeEarlierOnesMade) {
  Preflights::KxBitmapPreflight item(context, L"item", L"Bitmap");
  // Palette rotated 30 degrees at 600 dpi: 6 converts the mode, 9 rasterises that at 1200.
  Open(PageJson(Bitmap("b", 3, 600, 30)));
  kxhost::Shape shape = Shape("b");
  // The same shape handle is passed to both repairs, so the second works on what the first left.
  item.Fix(shape, 1, 0);
  item.Fix(shape, 2, 0);
  EXPECT_EQ(shape.Bitmap().Mode(), kxhost::BitmapCMYK);
  // Rasterising also removed the 30-degree rotation.
  EXPECT_EQ(shape.RotationAngle(), 0);
  ASSERT_EQ(Conversions().size(), 1u);
  // First argument 5, the CMYK mode the first repair produced, not the palette mode the bitmap
  // started in.
  EXPECT_EQ(Conversions()[0].substr(0, 1), L"5");
  // 1200 is searched for anywhere in the argument string rather than at a fixed position.
  EXPECT_NE(Conversions()[0].find(L"1200"), std::wstring::npos) << Conversions()[0];

  // Monochrome at 600 dpi, listed with 7 and 10: rasterised once at 1200, ink colour kept.
  Open(PageJson(R"({"label":"m","type":5,"box":[10,10,35.4,35.4],"bitmap":{"mode":0,"dpi":600},
                    "outline":{"type":0}})"));
  host.journal().clear();
  shape = Shape("m");
  // The outline colour, set to magenta ink, is checked after the repairs to show the monochrome
  // ink survives rasterising.
  shape.Outline().Color().CMYKAssign(0, 100, 0, 0);
  item.Fix(shape, 2, 0);
  // Repeated on purpose: the second call must find 1200 dpi and do nothing.
  item.Fix(shape, 2, 0);
  EXPECT_EQ(Conversions().size(), 1u) << "the second repair finds 1200 dpi";
  EXPECT_EQ(shape.Bitmap().Mode(), kxhost::BitmapMonochrome);
  EXPECT_EQ(shape.Bitmap().ResolutionX(), 1200);
  kxhost::Color ink = shape.Outline().Color();
  EXPECT_EQ(ink.Type(), kxhost::ColorCMYK);
  EXPECT_EQ(ink.CMYKMagenta(), 100);
}

TEST_F(PreflightItemsTest, QuadraticBezierAndGreyBands) {
  // At t = 0.5 with 0, 50 and 100 the curve gives 0.25·0 + 0.5·50 + 0.25·100 = 50.
  EXPECT_FLOAT_EQ(Preflights::QuadraticBezier(0.5f, 0, 50, 100), 50.0f);
  // With t taken as 0.25: 2·0.75·0.25·50 + 0.25²·100 = 18.75 + 6.25 = 25, the expected value.
  EXPECT_FLOAT_EQ(Preflights::QuadraticBezier(1.25f, 0, 50, 100), 25.0f) << "only the fraction counts";
  struct Row {
    // With black at 100, no other ink or a single one is not grey, while 20 and 20 is; pure CMY
    // colours must sit in a band of M and Y around C; the grey model is never counted.
    const char* colour;
    bool grey;
  } rows[] = {
      {R"({"cmyk":[0,0,0,100]})", false},   // black ink alone
      {R"({"cmyk":[40,0,0,100]})", false},  // one ink under the black
      {R"({"cmyk":[20,20,0,100]})", true},   {R"({"rgb":[0,0,0]})", true},
      {R"({"cmyk":[50,48,47,0]})", true},    {R"({"cmyk":[50,40,40,0]})", false},
      {R"({"cmyk":[10,8,11,0]})", true},                                          // the C = 10 band: 8 to 11
      {R"({"cmyk":[10,12,10,0]})", false},   {R"({"cmyk":[25,21,26,0]})", true},  // C = 25: Y 22 to 26, M 21 to 27
      {R"({"cmyk":[25,27,21,0]})", false},   {R"({"cmyk":[50,53,46,0]})", true},  // C = 50: Y 46 to 52, M 45 to 53
      {R"({"cmyk":[50,45,53,0]})", false},   {R"({"cmyk":[100,100,100,0]})", true},
      {R"({"cmyk":[100,100,90,0]})", false}, {R"({"gray":0})", false},
      {R"({"rgb":[255,255,255]})", true},  // converts to 0/0/0: the C = 0 band
      {R"({"rgb":[128,128,128]})", true},
  };
  // Free reopens per row, so each colour comes from a new one-shape document.
  for (const Row& row : rows) EXPECT_EQ(Preflights::IsFourColorGray(context, Free(row.colour)), row.grey) << row.colour;
}

TEST_F(PreflightItemsTest, GreyRepairs) {
  struct Row {
    const char* colour;
    // Black-based greys end as 40/0/0/100; the CMY grey 50/48/47 and mid RGB grey end as black ink
    // only, at 48 and 49.
    int c, m, y, k;
  } rows[] = {
      {R"({"cmyk":[20,20,0,100]})", 40, 0, 0, 100},
      {R"({"rgb":[0,0,0]})", 40, 0, 0, 100},
      {R"({"cmyk":[50,48,47,0]})", 0, 0, 0, 48},
      {R"({"rgb":[128,128,128]})", 0, 0, 0, 49},
  };
  for (const Row& row : rows) {
    kxhost::Color color = Free(row.colour);
    // The colour is changed in place; every row ends as CMYK.
    Preflights::FixFourColorGray(color);
    EXPECT_EQ(color.Type(), kxhost::ColorCMYK) << row.colour;
    EXPECT_EQ((std::vector<LONG>{color.CMYKCyan(), color.CMYKMagenta(), color.CMYKYellow(), color.CMYKBlack()}),
              (std::vector<LONG>{row.c, row.m, row.y, row.k}))
        << row.colour;
  }
}

TEST_F(PreflightItemsTest, ColourChecksCountEachColour) {
  struct Row {
    // Each 14 stands for one colour found. In the fountain row the two CMYK stops are accepted and
    // the three RGB ones, including the one with model 12, are reported.
    const char* shape;
    const char* expected;
    const char* why;
  } rows[] = {
      {R"("fill":{"uniform":{"rgb":[10,200,30]}},"outline":{"width":0.2,"color":{"rgb":[0,128,0]}})", "14,14",
       "RGB fill and outline"},
      {R"("fill":{"fountain":{"start":{"cmyk":[0,0,0,0]},"end":{"rgb":[1,2,3]},
          "mids":[{"rgb":[9,9,200]},{"model":12,"rgb":[200,5,5]},{"cmyk":[10,0,0,0]}]}},"outline":{"type":0})",
       "14,14,14", "a fountain of n = 3 examines five colours"},
      {R"("fill":{"uniform":{"spot":{"name":"PANTONE 1","cmyk":[50,48,47,0],"tint":100}}},"outline":{"type":0})",
       "15,17", "a spot colour in the grey band"},
      {R"("fill":{"uniform":{"model":30,"cmyk":[0,0,0,0]}},"outline":{"type":0})", "16,17",
       "a special colour converting to no ink"},
      {R"("fill":{"uniform":{"cmy":[10,0,0]}},"outline":{"width":0.2,"color":{"gray":30}})", "", "accepted models"},
      {R"("fill":{"uniform":{"cmy":[0,0,0]}},"outline":{"type":0})", "17", "CMY white falls in the band for C = 0"},
  };
  for (const Row& row : rows) {
    // The row's fields are spliced into a 10 by 10 rectangle labelled "s".
    Open(PageJson(std::string(R"({"label":"s","type":1,"box":[0,0,10,10],)") + row.shape + "}"));
    EXPECT_EQ(Str(CheckWith<Preflights::KxColorPreflight>("s")), row.expected) << row.why;
    // The repair leaves nothing for the check to find.
    Preflights::KxColorPreflight item(context, L"item", L"Color");
    kxhost::Shape shape = Shape("s");
    // Fix with 0, 0 repairs everything the check found, so a second check returns "".
    item.Fix(shape, 0, 0);
    EXPECT_EQ(Str(CheckWith<Preflights::KxColorPreflight>("s")), "") << row.why;
  }
  // The spot colour's repair makes it black ink only.
  Open(PageJson(R"({"label":"s","type":1,"box":[0,0,10,10],
    "fill":{"uniform":{"spot":{"name":"P","cmyk":[50,48,47,0],"tint":100}}},"outline":{"type":0}})"));
  Preflights::KxColorPreflight item(context, L"item", L"Color");
  kxhost::Shape shape = Shape("s");
  item.Fix(shape, 0, 0);
  kxhost::Color fill = shape.Fill().UniformColor();
  EXPECT_EQ(fill.Type(), kxhost::ColorCMYK);
  // Cyan, magenta and yellow sum to 0: only black ink is left.
  EXPECT_EQ(fill.CMYKCyan() + fill.CMYKMagenta() + fill.CMYKYellow(), 0);
}

TEST_F(PreflightItemsTest, ALongFountainIsRepairedInLinearTime) {
  // Each repaired colour of a fountain must cost the same however many
  // colours the fountain has: four times the colours, about four times the
  // memory allocated, where copying the fill at each colour would take sixteen.
  auto fountain = [](int mids) {
    std::ostringstream json;
    json << R"({"label":"s","type":1,"box":[0,0,10,10],"outline":{"type":0},"fill":{"fountain":{)"
         << R"("start":{"rgb":[1,2,3]},"end":{"rgb":[4,5,6]},"mids":[)";
    for (int i = 0; i < mids; ++i) json << (i ? "," : "") << R"({"rgb":[)" << i % 256 << ",9,200]}";
    json << "]}}}";
    return PageJson(json.str());
  };
  // The bytes one repair allocates, inside one undo step that then puts every colour back.
  auto repair = [&](int mids) {
    Open(fountain(mids));
    const std::string before = Dump();
    Preflights::KxColorPreflight item(context, L"item", L"Color");
    kxhost::Shape shape = Shape("s");
    // The group wraps the repair so that a single Undo(1) reverses every colour it changed.
    document.BeginCommandGroup(L"修复");
    std::size_t bytes = 0;
    {
      // Counts bytes allocated while in scope; read before the scope ends.
      kxtest::KxAllocationCount count;
      item.Fix(shape, 0, 0);
      bytes = count.Bytes();
    }
    document.EndCommandGroup();
    // The long fountain is still repaired completely.
    EXPECT_EQ(Str(CheckWith<Preflights::KxColorPreflight>("s")), "");
    document.Undo(1);
    // The undo restores the document exactly as dumped before.
    EXPECT_EQ(Dump(), before);
    return bytes;
  };
  const std::size_t small = repair(1000), large = repair(4000);
  // 4000 colours may cost at most 4·8/5 = 6.4 times the bytes of 1000, well under the 16 of a
  // quadratic cost; multiplying first keeps integer division from losing the fraction.
  EXPECT_LT(large, small * 4 * 8 / 5) << small << " bytes, then " << large;
}

TEST_F(PreflightItemsTest, WhiteOverprint) {
  struct Row {
    // White filled with overprint gives 13 for text and rectangles in CMYK, CMY or RGB; one
    // percent black is not white, no overprint is no problem, and a bitmap is not reported.
    const char* shape;
    const char* expected;
  } rows[] = {
      {R"({"label":"s","type":6,"frame":[0,0,20,5],"text":{"string":"白","font":"x","size":10},
          "fill":{"uniform":{"cmyk":[0,0,0,0]}},"overprintFill":true})",
       "13"},
      {R"({"label":"s","type":1,"box":[0,0,5,5],"fill":{"uniform":{"cmy":[0,0,0]}},"overprintFill":true})", "13"},
      {R"({"label":"s","type":1,"box":[0,0,5,5],"fill":{"uniform":{"rgb":[255,255,255]}},"overprintFill":true})", "13"},
      {R"({"label":"s","type":1,"box":[0,0,5,5],"fill":{"uniform":{"cmyk":[0,0,0,1]}},"overprintFill":true})", ""},
      {R"({"label":"s","type":1,"box":[0,0,5,5],"fill":{"uniform":{"cmyk":[0,0,0,0]}}})", ""},
      {R"({"label":"s","type":5,"box":[0,0,5,5],"bitmap":{"mode":5,"dpi":300},"overprintFill":true})", ""},
  };
  for (const Row& row : rows) {
    Open(PageJson(row.shape));
    EXPECT_EQ(Str(CheckWith<Preflights::KxOverprintPreflight>("s")), row.expected) << row.shape;
  }
  // The text row is the one repaired.
  Open(PageJson(rows[0].shape));
  Preflights::KxOverprintPreflight item(context, L"item", L"Overprint");
  kxhost::Shape shape = Shape("s");
  item.Fix(shape, 0, 0);
  // The repair switched overprint off.
  EXPECT_EQ(shape.OverprintFill(), VARIANT_FALSE);
}

TEST_F(PreflightItemsTest, Outlines) {
  // 0.049 is under the limit, 0.05 sits at it, and the dashed thin outline is reported as 18
  // instead of 19.
  Open(PageJson(
      Rect("thin", 0, 0, 5, 5, R"(,"outline":{"width":0.049,"color":{"cmyk":[0,0,0,100]}})") + "," +
      Rect("dashed", 10, 0, 15, 5, R"(,"outline":{"width":0.049,"color":{"cmyk":[0,0,0,100]},"dashCount":2})") + "," +
      Rect("fine", 20, 0, 25, 5, R"(,"outline":{"width":0.05,"color":{"cmyk":[0,0,0,100]}})")));
  EXPECT_EQ(Str(CheckWith<Preflights::KxOutlinePreflight>("thin")), "19");
  EXPECT_EQ(Str(CheckWith<Preflights::KxOutlinePreflight>("dashed")), "18");
  EXPECT_EQ(Str(CheckWith<Preflights::KxOutlinePreflight>("fine")), "");

  Preflights::KxOutlinePreflight item(context, L"item", L"Outline");
  kxhost::Shape thin = Shape("thin"), dashed = Shape("dashed");
  item.Fix(thin, 0, 0);
  // A plain thin outline is widened to exactly 0.05.
  EXPECT_NEAR(thin.Outline().Width(), 0.05, 1e-9);
  // Counted before, to show the dashed repair adds a shape.
  const LONG before = WorkLayer().Shapes().Count();
  item.Fix(dashed, 0, 0);
  // The dashed outline was removed from the rectangle and one new shape added to the layer.
  EXPECT_EQ(dashed.Outline().Type(), 0) << "the outline became a shape";
  EXPECT_EQ(WorkLayer().Shapes().Count(), before + 1);
}

TEST_F(PreflightItemsTest, TextIsLoggedLiterally) {
  Open(PageJson(R"({"label":"plain","type":6,"frame":[0,0,20,5],"text":{"string":"a","font":"x","size":10}},
                   {"label":"named","type":6,"name":"名%s%d","frame":[0,10,20,15],"text":{"string":"b","font":"x","size":10}})"));
  EXPECT_EQ(Str(CheckWith<Preflights::KxTextPreflight>("plain")), "20");
  EXPECT_EQ(Str(CheckWith<Preflights::KxTextPreflight>("named")), "20");
  // An unnamed shape is logged by its StaticID alone; a named one adds its name in brackets.
  EXPECT_TRUE(Logged("检查到物件" + std::to_string(Shape("plain").StaticID()) + "为文字")) << Log();
  EXPECT_TRUE(Logged("检查到物件" + std::to_string(Shape("named").StaticID()) + "[名%s%d]为文字")) << Log();

  // A name far longer than the message buffer is cut, not overrun.
  Shape("plain").SetName(std::wstring(6000, L'长'));
  // Cleared so the log holds only the next check's output.
  ClearLog();
  EXPECT_EQ(Str(CheckWith<Preflights::KxTextPreflight>("plain")), "20");
  // The cut message is still written and starts the log.
  EXPECT_EQ(Log().find("检查到物件"), 0u);
}

TEST_F(PreflightItemsTest, PlainUserSkipsOleAndTextUnlessOptionOne) {
  struct Row {
    // A plain user's text and OLE shapes are repaired only with option 1; a non-plain user's are
    // repaired with option 0.
    bool plainUser;
    int option;
    bool repaired;
  } rows[] = {{true, 0, false}, {true, 1, true}, {false, 0, true}};
  for (const Row& row : rows) {
    Open(PageJson(R"({"label":"t","type":6,"frame":[0,0,20,5],"text":{"string":"a","font":"x","size":10}},
                     {"label":"o","type":12,"box":[0,10,20,20]})"));
    if (row.plainUser) {
      facade->LogIn();  // "tester" is a plain user
    } else {
      facade->LogOut();
    }
    ASSERT_EQ(facade->IsPlainUser(), row.plainUser);
    kxhost::Shape text = Shape("t"), ole = Shape("o");
    Preflights::KxTextPreflight textItem(context, L"item", L"Text");
    Preflights::KxOLEPreflight oleItem(context, L"item", L"OLE");
    // Fix returns 1 also when it skips the shape.
    EXPECT_EQ(textItem.Fix(text, 0, row.option), 1);
    EXPECT_EQ(oleItem.Fix(ole, 0, row.option), 1);
    EXPECT_EQ(text.Type() == kxhost::ShapeCurve, row.repaired) << row.plainUser << row.option;
    // A repaired OLE object becomes a bitmap, as text becomes curves.
    EXPECT_EQ(ole.Type() == kxhost::ShapeBitmap, row.repaired) << row.plainUser << row.option;
  }
}

TEST_F(PreflightItemsTest, EffectsAndSpecialShapes) {
  // "tr" has a transparency, "lens" an effects list, "fx" and "sf" differ by shape type, and "pat"
  // by fill type.
  Open(PageJson(R"({"label":"tr","type":1,"box":[0,0,5,5],"fill":{"uniform":{"cmyk":[20,20,0,100]}},
                    "outline":{"type":0},"transparency":1},
                   {"label":"lens","type":1,"box":[10,0,15,5],"fill":{"uniform":{"cmyk":[20,20,0,100]}},
                    "outline":{"type":0},"effects":[3,9]},
                   {"label":"fx","type":14,"box":[20,0,25,5]},
                   {"label":"sf","type":20,"box":[30,0,55.4,25.4]},
                   {"label":"pat","type":1,"box":[60,0,85.4,25.4],"fill":{"type":8}})"));
  // A transparency and an effects list both give type 2.
  EXPECT_EQ(Str(CheckWith<Preflights::KxEffectPreflight>("tr")), "2");
  EXPECT_EQ(Str(CheckWith<Preflights::KxEffectPreflight>("lens")), "2");
  EXPECT_EQ(Str(CheckWith<Preflights::KxSpecialShapePreflight>("fx")), "5");
  EXPECT_EQ(Str(CheckWith<Preflights::KxSpecialFillPreflight>("sf")), "4");
  EXPECT_EQ(Str(CheckWith<Preflights::KxSpecialFillPreflight>("pat")), "4");

  Preflights::KxEffectPreflight effect(context, L"item", L"Effect");
  kxhost::Shape tr = Shape("tr"), lens = Shape("lens");
  // Both repairs leave bitmaps whose mode depends on what was under the effect.
  effect.Fix(tr, 0, 0);
  effect.Fix(lens, 0, 0);
  // With a transparency even grey content goes to CMYK; a lens over grey to greyscale.
  EXPECT_EQ(tr.Bitmap().Mode(), kxhost::BitmapCMYK);
  EXPECT_EQ(lens.Bitmap().Mode(), kxhost::BitmapGrayscale);

  Preflights::KxSpecialFillPreflight fill(context, L"item", L"SpecialFill");
  kxhost::Shape sf = Shape("sf"), pat = Shape("pat");
  fill.Fix(sf, 0, 0);
  fill.Fix(pat, 0, 0);
  // Both boxes are 25.4 wide, so the resolution reads exactly: 800 and 400 dpi.
  EXPECT_EQ(sf.Bitmap().ResolutionX(), 800);
  EXPECT_EQ(pat.Bitmap().ResolutionX(), 400);
}

}  // namespace
