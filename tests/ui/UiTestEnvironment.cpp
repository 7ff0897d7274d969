// One Qt application for the whole test program, as the facade would create
// it inside the host.
#include <QApplication>

#include <gtest/gtest.h>

namespace {

int argc = 1;
char name[] = "ui_tests";
char* argv[] = {name, nullptr};

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { app_ = new QApplication(argc, argv); }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  QApplication* app_ = nullptr;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
