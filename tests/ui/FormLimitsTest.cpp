// The forms keep their spin boxes' limits as literals, which Designer needs;
// they must be the limits the code checks: the docker panel's, shared with
// the core, and the option ranges of the store and the dialogs.
#include "KxDockerGuid.h"
#include "KxOptionRanges.h"
#include "KxPanelLimits.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

namespace {

// Every form and page path in this file is taken relative to the directory named by
// KX_TEST_SOURCE_DIR.
QString SourceDir() { return QString::fromUtf8(std::getenv("KX_TEST_SOURCE_DIR")); }

struct Limits {
  double minimum = 0;
  double maximum = 0;
};

// Every spin box of a form with its limits; one the form leaves out has Qt's
// default (0 to 99, or 99.99).
std::map<std::string, Limits> SpinBoxes(const QString& form) {
  QFile file(SourceDir() + "/" + form);
  // EXPECT rather than ASSERT is used because gtest's ASSERT can only be used in a function
  // returning void. A form that does not open then shows up as a mismatch in the names compared
  // below.
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << form.toStdString();
  std::map<std::string, Limits> boxes;
  QXmlStreamReader xml(&file);
  // Nested widgets are not tracked. Any widget's end element clears the name, and a non-spin-box
  // start element also sets it empty, so only properties read directly inside a spin box are kept.
  std::string box;  // the spin box being read; it holds no other widget
  QString property;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == QLatin1String("widget")) {
      const QString kind = xml.attributes().value("class").toString();
      box = kind == "QSpinBox" || kind == "QDoubleSpinBox" ? xml.attributes().value("name").toString().toStdString()
                                                           : std::string();
      // Each box is pre-filled with Qt's default limits. For example, a QDoubleSpinBox whose form
      // gives only a maximum of 500 ends up as {0, 500}.
      if (!box.empty()) boxes[box] = {0, kind == "QSpinBox" ? 99 : 99.99};
    } else if (xml.isEndElement() && xml.name() == QLatin1String("widget")) {
      box.clear();
    } else if (xml.isStartElement() && !box.empty() && xml.name() == QLatin1String("property")) {
      // The property name is remembered so that the number or double element inside it can be
      // credited to it. Numbers under other properties, such as decimals, are read but not stored.
      property = xml.attributes().value("name").toString();
    } else if (xml.isStartElement() && !box.empty() &&
               (xml.name() == QLatin1String("double") || xml.name() == QLatin1String("number"))) {
      // readElementText moves past the element's end tag, so the loop resumes after the value.
      const double value = xml.readElementText().toDouble();
      if (property == "minimum") boxes[box].minimum = value;
      if (property == "maximum") boxes[box].maximum = value;
    }
  }
  EXPECT_FALSE(xml.hasError()) << form.toStdString() << ": " << xml.errorString().toStdString();
  return boxes;
}

TEST(FormLimits, EverySpinBoxHoldsTheLimitsTheCodeChecks) {
  using namespace KxOptionRanges;
  // The panel's length fields run from 0 up to the panel maximum shared with the core, while the
  // dialogs' lengths use the store's kLength range.
  const Limits panelLength{0, KxPanelLimits::kLengthMaximum};
  const Limits length{kLength.minimum, kLength.maximum};
  struct Form {
    const char* path;
    std::map<std::string, Limits> boxes;  // every spin box of the form
  } forms[] = {
      {"docker/KxCorelDRAWATLForm.ui",
       {{"dBox_bleedwidth", {KxPanelLimits::kBleedWidthMinimum, KxPanelLimits::kLengthMaximum}},
        {"dBox_edgefault", {KxPanelLimits::kEdgeFaultMinimum, KxPanelLimits::kLengthMaximum}},
        {"dBox_W", panelLength},
        {"dBox_H", panelLength},
        {"dBox_sizeW", panelLength},
        {"dBox_sizeH", panelLength}}},
      {"core/ui/dialogs/KxBleedDialog.ui",
       {{"dsb_BleedWidth", {kBleedWidth.minimum, kBleedWidth.maximum}},
        {"dsb_EdgeFault", {kEdgeFault.minimum, kEdgeFault.maximum}},
        {"dsb_FinalWidth", length},
        {"dsb_FinalHeight", length}}},
      {"core/ui/dialogs/KxStandardSizeDialog.ui", {{"dsb_Width", length}, {"dsb_Height", length}}},
      {"core/ui/dialogs/KxOptionsDialog.ui",
       {{"spb_ColorResolution", {kColorResolution.minimum, kColorResolution.maximum}},
        {"spb_GrayResolution", {kGrayResolution.minimum, kGrayResolution.maximum}},
        {"spb_MonoResolution", {kMonoResolution.minimum, kMonoResolution.maximum}},
        {"doubleBox_W1", length},
        {"doubleBox_H1", length},
        {"doubleBox_W2", length},
        {"doubleBox_H2", length},
        {"doubleBox_W3", length},
        {"doubleBox_H3", length},
        {"doubleBox_W4", length},
        {"doubleBox_H4", length},
        {"doubleBox_W5", length},
        {"doubleBox_H5", length},
        {"doubleBox_W6", length},
        {"doubleBox_H6", length}}},
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(form.path);
    const std::map<std::string, Limits> found = SpinBoxes(form.path);
    std::set<std::string> names, expected;
    for (const auto& [name, limits] : found) names.insert(name);
    for (const auto& [name, limits] : form.boxes) expected.insert(name);
    // The names are compared as sets first, so that a box added to or dropped from a form fails
    // once here.
    EXPECT_EQ(names, expected);
    for (const auto& [name, limits] : form.boxes) {
      auto it = found.find(name);
      // A box absent from the form was already reported by the set comparison, so its limits are
      // skipped rather than failing a second time.
      if (it == found.end()) continue;
      EXPECT_EQ(it->second.minimum, limits.minimum) << name;
      EXPECT_EQ(it->second.maximum, limits.maximum) << name;
    }
  }
}

// The add-on page the installer copies names the docker by the GUID the core
// and the host use.
TEST(FormLimits, TheAddOnPageDeclaresTheDockerByItsGuid) {
  QFile file(SourceDir() + "/installer/package/Addons/KxCorelDRAW/AppUI.xslt");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  // Only the first dockerData element in the page is matched, and its guid attribute is compared
  // with the docker's GUID.
  const QRegularExpressionMatch docker = QRegularExpression("<dockerData guid=\"([^\"]*)\"").match(text);
  ASSERT_TRUE(docker.hasMatch());
  EXPECT_EQ(docker.captured(1), QString::fromWCharArray(KxDocker::kGuid));
}

}  // namespace
