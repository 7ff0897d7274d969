// Product models from the core, and the "补齐" / "留咬口" frames built from them.
#include "DockerFixture.h"
#include "ZaRovavoz/KxProductModelSize.pb.h"

#include <QtWidgets/QComboBox>

namespace kxtest {
namespace {

// One product model as the test writes it: across and down are the model counts stored as
// modelnumh and modelnumv, and width and height are the model size.
struct Model {
  const char* name;
  int across;
  int down;
  double width;
  double height;
};

// Builds one list entry per model, in the given order; an empty list yields a message with no
// entries. SerializePartialToString skips protobuf's required-field check, so entries the control
// must reject, such as an empty name, still serialize.
std::string ModelList(std::initializer_list<Model> models) {
  KxUI::ProtoBuf::KxProductModelSize list;
  for (const Model& m : models) {
    auto* entry = list.add_productmodelsizelist();
    entry->set_productname(m.name);
    entry->set_modelnumh(m.across);
    entry->set_modelnumv(m.down);
    entry->set_modelwidth(m.width);
    entry->set_modelheight(m.height);
  }
  std::string bytes;
  list.SerializePartialToString(&bytes);
  return bytes;
}

class DockerProductModelTest : public DockerTest {
 protected:
  // Delivers the list as a "ProModelDB" frame, the same call the core's handler below makes when
  // the load request arrives.
  void SendModels(std::initializer_list<Model> models) {
    SendFrame(DockerWindow(), core->Window(), "ProModelDB", ModelList(models));
  }
  // The combo box that the received models fill, in list order.
  QComboBox* Products() const { return Child<QComboBox>("cb_ProName"); }
};

TEST_F(DockerProductModelTest, CoreAnswersTheLoadRequestWithTheModelList) {
  // The load request reaches the core only when posted messages are pumped. That is why the choice
  // is still empty right after onHtmlLoad, and filled only after PumpPostedMessages.
  core->onMessage = [this](const ReceivedMessage& got) {
    if (got.message == WM_USER + 22) SendModels({{"名片", 2, 5, 90, 54}, {"A4", 1, 1, 210, 297}});
  };
  control->onHtmlLoad(HostAsInt(), 16);
  EXPECT_EQ(Products()->count(), 0);
  kx::PumpPostedMessages();
  ASSERT_EQ(Products()->count(), 2);
  EXPECT_EQ(Products()->itemText(0), QStringLiteral("名片"));
  EXPECT_EQ(Products()->itemText(1), QStringLiteral("A4"));
  EXPECT_EQ(Products()->currentIndex(), 0);
  // Each item keeps a non-null pointer under Qt::UserRole + 1 beside its text.
  EXPECT_NE(Products()->itemData(1, Qt::UserRole + 1).value<void*>(), nullptr);
}

// Trace for model 0 (2 across, 5 down, 90 by 54): MakeUp carries final size 90 by 54 and standard
// values 2 and 5, with the panel's bleed width 3 and bleed type 0. Mouth carries bleed width 0 but
// the same model numbers.
TEST_F(DockerProductModelTest, MakeUpAndMouthSendTheChosenModel) {
  Load();
  FillPanel();  // bleed width 3
  SendModels({{"名片", 2, 5, 90, 54}, {"A4", 1, 1, 210, 297}});
  Products()->setCurrentIndex(0);
  Click("pb_filled");
  Click("pb_bite");
  ASSERT_EQ(core->Received().size(), 2u);
  const auto& makeUp = core->Received()[0];
  EXPECT_EQ(makeUp.typeName, "MakeUp");
  EXPECT_DOUBLE_EQ(makeUp.values.bleedwidth(), 3);
  EXPECT_DOUBLE_EQ(makeUp.values.edgefault(), 0);
  EXPECT_DOUBLE_EQ(makeUp.values.finalwidth(), 90);
  EXPECT_DOUBLE_EQ(makeUp.values.finalheight(), 54);
  EXPECT_DOUBLE_EQ(makeUp.values.standardwidth(), 2);
  EXPECT_DOUBLE_EQ(makeUp.values.standardheight(), 5);
  EXPECT_EQ(makeUp.values.bleedtype(), 0);
  EXPECT_TRUE(makeUp.values.IsInitialized());
  const auto& mouth = core->Received()[1];
  EXPECT_EQ(mouth.typeName, "Mouth");
  EXPECT_DOUBLE_EQ(mouth.values.bleedwidth(), 0);
  EXPECT_DOUBLE_EQ(mouth.values.finalwidth(), 90);
  EXPECT_DOUBLE_EQ(mouth.values.standardheight(), 5);
  EXPECT_EQ(mouth.values.bleedtype(), 0);

  core->Clear();
  // Only pb_bite is clicked, so exactly one frame arrives; its final height 297 comes from the A4
  // entry.
  Products()->setCurrentIndex(1);
  Click("pb_bite");
  ASSERT_EQ(core->Received().size(), 1u);
  EXPECT_DOUBLE_EQ(core->Received()[0].values.finalheight(), 297);
}

TEST_F(DockerProductModelTest, IncompleteModelsShowAMessageAndSendNothing) {
  Load();
  FillPanel();
  const Model incomplete[] = {
      {"", 2, 5, 90, 54},     // no name
      {"x", 2, 0, 90, 54},    // no models down
      {"x", 0, 5, 90, 54},    // no models across
      {"x", 2, 5, 0.99, 54},  // width below 1
      {"x", 2, 5, 90, 0.5},   // height below 1
  };
  // Each incomplete model replaces the whole list on its own, and both buttons are tried on it: 5
  // models by 2 buttons give 10 message boxes.
  for (const Model& m : incomplete) {
    SendModels({m});
    for (const char* button : {"pb_filled", "pb_bite"}) {
      SCOPED_TRACE(std::string(button) + " " + m.name);
      // The expectation must be queued before the click, and it answers the box with IDOK.
      dialogs.ExpectMessageBox(L"info", L"选择的产品数据不完整", IDOK);
      Click(button);
    }
  }
  EXPECT_TRUE(core->Received().empty());
  // Every queued expectation was consumed, so each click raised exactly one box.
  EXPECT_EQ(dialogs.PendingExpectations(), 0u);
  for (const auto& request : dialogs.Requests()) {
    EXPECT_EQ(request.caption, L"info");
    EXPECT_EQ(request.flags & MB_TYPEMASK, static_cast<unsigned>(MB_OK));
  }

  // Exactly 1 in every field is complete.
  SendModels({{"x", 1, 1, 1, 1}});
  Click("pb_filled");
  // The bound is inclusive: 1 passes, while 0.99 and 0.5 above are rejected.
  EXPECT_EQ(core->Received().size(), 1u);
}

TEST_F(DockerProductModelTest, AnEmptyListEmptiesTheChoice) {
  Load();
  SendModels({{"名片", 2, 5, 90, 54}});
  ASSERT_EQ(Products()->count(), 1);
  SendModels({});
  EXPECT_EQ(Products()->count(), 0);
  // With no items the current index is -1. Unlike an incomplete model, this case shows no message
  // box and sends no frame.
  EXPECT_EQ(Products()->currentIndex(), -1);
  Click("pb_filled");
  Click("pb_bite");
  EXPECT_TRUE(core->Received().empty());
  EXPECT_TRUE(dialogs.Requests().empty());
}

TEST_F(DockerProductModelTest, ModelButtonsDoNothingBeforeLoad) {
  // Models can only arrive through the window, so before onHtmlLoad the
  // choice is empty and the buttons do nothing at all.
  Click("pb_filled");
  Click("pb_bite");
  EXPECT_TRUE(core->Received().empty());
  EXPECT_TRUE(dialogs.Requests().empty());
}

}  // namespace
}  // namespace kxtest
