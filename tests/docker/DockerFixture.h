#pragma once
// A stand-in host window with a recording core window under it, and a docker
// control. Message boxes are scripted, so an unexpected one fails the test.
#include "KxCorelDRAWATL.h"
#include "RecordingCoreWindow.h"

#include <ActiveQt/QAxFactory>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDoubleSpinBox>
#include <gtest/gtest.h>
#include <kxplatform/HostWindow.h>
#include <kxplatform/MessageLoop.h>
#include <kxplatform/ScriptedDialogs.h>
#include <kxplatform/Watchdog.h>

#include <memory>
#include <string>

namespace kxtest {

constexpr char kCoreTitleX6[] = "ZeVuvadaz.EzEveduREVE.D6";
constexpr char kCoreTitleX4[] = "ZaRovavoz.KxCorelDRAW.X4";

class DockerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { QAxFactory::ensureApplication(); }

  void SetUp() override {
    kx::DiscardPostedMessages();
    host = kx::CreateHostMainWindow();
    core = std::make_unique<RecordingCoreWindow>(host, kCoreTitleX6);
    control = std::make_unique<KxCorelDRAWATL>();
  }

  void TearDown() override {
    control.reset();
    core.reset();
    DestroyWindow(host);
    kx::DiscardPostedMessages();
    for (const std::wstring& failure : dialogs.Failures())
      ADD_FAILURE() << "dialog: " << QString::fromStdWString(failure).toStdString();
  }

  int HostAsInt() const { return static_cast<int>(reinterpret_cast<intptr_t>(host)); }

  // onHtmlLoad, then the posted product-model request is delivered and the
  // record starts empty.
  void Load(int version = 16) {
    control->onHtmlLoad(HostAsInt(), version);
    kx::PumpPostedMessages();
    core->Clear();
  }

  HWND DockerWindow() const { return FindWindowExW(host, nullptr, nullptr, L"KxC_ATLQT_1"); }

  template <class T>
  T* Child(const char* name) const {
    T* child = control->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  void Click(const char* name) { Child<QAbstractButton>(name)->click(); }
  double Value(const char* field) const { return Child<QDoubleSpinBox>(field)->value(); }
  void SetValue(const char* field, double value) { Child<QDoubleSpinBox>(field)->setValue(value); }

  // Finished size, standard size and bleed values that pass every check.
  void FillPanel();

  kx::test::ScriptedDialogs dialogs;
  kx::test::Watchdog watchdog;
  HWND host = nullptr;
  std::unique_ptr<RecordingCoreWindow> core;
  std::unique_ptr<KxCorelDRAWATL> control;
};

}  // namespace kxtest
