#pragma once
// Qt objects that deliver queued signals need an application object and an
// event loop; tests that use them call this first.
namespace kxtest {

// Creates a QCoreApplication for the whole test program unless one exists.
void EnsureCoreApplication();

}  // namespace kxtest
