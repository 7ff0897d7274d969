// The control library as a COM server: loaded as the host loads it, by its
// exported entry points.
#include "DockerFixture.h"

#include <ActiveQt/IAxServerObject>
#include <ActiveQt/QAxFactory>
#include <QtCore/QFile>
#include <QtCore/QMetaObject>
#include <QtCore/QMetaClassInfo>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <objsafe.h>

#include <dlfcn.h>
#include <optional>

namespace kxtest {
namespace {

// Ids that the factory, the registration, the generated IDL and the class info must all report for
// the control.
const char kClassId[] = "{D0E2324B-4DFD-419B-A216-980EC6480334}";
const char kInterfaceId[] = "{5FAB19FA-E2E4-4D9F-AD40-E71BED02FD66}";
const char kEventsId[] = "{5D809C2A-1014-487D-8AB3-8E6DC145CA12}";
const char kTypeLibId[] = "{5508B144-821F-45F7-A719-6E54E8DE62A6}";
const char kAppId[] = "{29B2019C-94BC-40E7-B6C2-4E84B2343CF5}";

using GetClassObjectFn = HRESULT (*)(REFCLSID, REFIID, void**);
using PlainEntryFn = HRESULT (*)();
using DumpIdlFn = HRESULT (*)(const QString&, const QString&);
using InstantiateFn = QAxFactory* (*)();

class DockerServerTest : public DockerTest {
 protected:
  // Loads the built plugin once for the whole suite. RTLD_NOW resolves every symbol at load, and
  // RTLD_LOCAL keeps its symbols out of global lookup. When loading fails, library stays null and
  // each test's first ASSERT reports dlerror().
  static void SetUpTestSuite() {
    DockerTest::SetUpTestSuite();
    library = dlopen(KX_DOCKER_PLUGIN, RTLD_NOW | RTLD_LOCAL);
  }
  template <class Fn>
  static Fn Entry(const char* name) {
    return reinterpret_cast<Fn>(dlsym(library, name));
  }
  // Dereferences the parse result unchecked, so the text must be a well-formed GUID.
  static GUID Id(const char* text) { return *kx::ParseGuid(text); }

  // Follows the host's path: DllGetClassObject gives the class factory, whose CreateInstance asks
  // for IAxServerObject. The factory reference is released once used, and the caller owns the
  // single reference to the returned server. Returns null when no class object was obtained.
  IAxServerObject* CreateControl() {
    IClassFactory* classObject = nullptr;
    EXPECT_EQ(Entry<GetClassObjectFn>("DllGetClassObject")(Id(kClassId), IID_IClassFactory,
                                                           reinterpret_cast<void**>(&classObject)),
              S_OK);
    if (!classObject) return nullptr;
    IAxServerObject* server = nullptr;
    EXPECT_EQ(classObject->CreateInstance(nullptr, IID_IAxServerObject, reinterpret_cast<void**>(&server)), S_OK);
    classObject->Release();
    return server;
  }

  // Handle shared by every test in the suite; it is null when dlopen failed.
  static void* library;
};

void* DockerServerTest::library = nullptr;

TEST_F(DockerServerTest, LibraryExportsOnlyTheServerEntryPoints) {
  ASSERT_NE(library, nullptr) << dlerror();
  // The six server entry points must resolve by name.
  for (const char* name : {"qax_instantiate", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer",
                           "DllCanUnloadNow", "DumpIDL"})
    EXPECT_NE(dlsym(library, name), nullptr) << name;
  // The control's own code stays inside the library.
  EXPECT_EQ(dlsym(library, "_ZN14KxCorelDRAWATL10onHtmlLoadEii"), nullptr);
  EXPECT_EQ(dlsym(library, "_ZN14KxCorelDRAWATL16staticMetaObjectE"), nullptr);
}

TEST_F(DockerServerTest, FactoryServesOneClassWithItsIds) {
  ASSERT_NE(library, nullptr) << dlerror();
  QAxFactory* factory = Entry<InstantiateFn>("qax_instantiate")();
  ASSERT_NE(factory, nullptr);
  // A second call to qax_instantiate returns the same factory object.
  EXPECT_EQ(factory, Entry<InstantiateFn>("qax_instantiate")());
  EXPECT_EQ(factory->featureList(), QStringList{QStringLiteral("KxCorelDRAWATL")});
  const QString key = QStringLiteral("KxCorelDRAWATL");
  EXPECT_EQ(factory->classID(key), QUuid::fromString(QLatin1String(kClassId)));
  EXPECT_EQ(factory->interfaceID(key), QUuid::fromString(QLatin1String(kInterfaceId)));
  EXPECT_EQ(factory->eventsID(key), QUuid::fromString(QLatin1String(kEventsId)));
  EXPECT_EQ(factory->typeLibID(), QUuid::fromString(QLatin1String(kTypeLibId)));
  EXPECT_EQ(factory->appID(), QUuid::fromString(QLatin1String(kAppId)));
  ASSERT_NE(factory->metaObject(key), nullptr);
  EXPECT_STREQ(factory->metaObject(key)->className(), "KxCorelDRAWATL");

  // Any key other than the one feature yields no object, no meta object and null ids.
  const QString other = QStringLiteral("Other");
  EXPECT_EQ(factory->createObject(other), nullptr);
  EXPECT_EQ(factory->metaObject(other), nullptr);
  EXPECT_TRUE(factory->classID(other).isNull());
  EXPECT_TRUE(factory->interfaceID(other).isNull());
  EXPECT_TRUE(factory->eventsID(other).isNull());

  // The created object has no parent, so unique_ptr is its only owner and deletes it.
  std::unique_ptr<QObject> bare(factory->createObject(key));
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->parent(), nullptr);
  EXPECT_STREQ(bare->metaObject()->className(), "KxCorelDRAWATL");
}

TEST_F(DockerServerTest, ClassObjectCreatesTheControlWithObjectSafety) {
  ASSERT_NE(library, nullptr) << dlerror();
  // Preset to a non-null value so the test can see the failing call write null. The interface id
  // passed as a class id is refused with CLASS_E_CLASSNOTAVAILABLE.
  void* none = reinterpret_cast<void*>(1);
  EXPECT_EQ(Entry<GetClassObjectFn>("DllGetClassObject")(Id(kInterfaceId), IID_IClassFactory, &none),
            CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(none, nullptr);

  IAxServerObject* server = CreateControl();
  ASSERT_NE(server, nullptr);
  // QPointer turns null when the control is deleted; the checks after the last Release rely on
  // that.
  QPointer<QObject> object = server->qObject();
  ASSERT_NE(object, nullptr);
  EXPECT_STREQ(object->metaObject()->className(), "KxCorelDRAWATL");
  // While a control is alive the library refuses unloading; after the last release the same call
  // returns S_OK.
  EXPECT_EQ(Entry<PlainEntryFn>("DllCanUnloadNow")(), S_FALSE);

  IObjectSafety* safety = nullptr;
  ASSERT_EQ(server->QueryInterface(IID_IObjectSafety, reinterpret_cast<void**>(&safety)), S_OK);
  DWORD supported = 0, enabled = 0;
  // 3 is INTERFACESAFE_FOR_UNTRUSTED_CALLER (1) plus INTERFACESAFE_FOR_UNTRUSTED_DATA (2), both
  // supported and both enabled.
  EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IUnknown, &supported, &enabled), S_OK);
  EXPECT_EQ(supported, 3u);
  EXPECT_EQ(enabled, 3u);
  // Clearing both options is accepted, yet the next query, this time for the dispatch interface
  // id, still reports 3 enabled.
  EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IUnknown, 3, 0), S_OK);
  EXPECT_EQ(safety->GetInterfaceSafetyOptions(Id(kInterfaceId), &supported, &enabled), S_OK);
  EXPECT_EQ(enabled, 3u);
  // Its IUnknown is the control's.
  IUnknown* viaSafety = nullptr;
  IUnknown* viaServer = nullptr;
  ASSERT_EQ(safety->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&viaSafety)), S_OK);
  ASSERT_EQ(server->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&viaServer)), S_OK);
  EXPECT_EQ(viaSafety, viaServer);
  viaSafety->Release();
  viaServer->Release();
  void* other = reinterpret_cast<void*>(1);
  // The events id is not served through QueryInterface, and the out pointer is nulled.
  EXPECT_EQ(server->QueryInterface(Id(kEventsId), &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);

  // The page calls onHtmlLoad by name.
  RecordingCoreWindow* recorder = core.get();
  // Invoked through the meta object by name and argument types, as the page would. The load
  // request is posted, so it reaches the recorder only after pumping.
  ASSERT_TRUE(QMetaObject::invokeMethod(object, "onHtmlLoad", Q_ARG(int, HostAsInt()), Q_ARG(int, 16)));
  kx::PumpPostedMessages();
  ASSERT_EQ(recorder->Received().size(), 1u);
  EXPECT_EQ(recorder->Received()[0].message, static_cast<UINT>(WM_USER + 22));

  safety->Release();
  EXPECT_NE(object, nullptr);
  server->Release();  // the last reference deletes the control
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(Entry<PlainEntryFn>("DllCanUnloadNow")(), S_OK);
  // Its window stays and no longer reaches it.
  EXPECT_EQ(SendFrame(DockerWindow(), core->Window(), "SelectSize", ""), 0);
}

TEST_F(DockerServerTest, RegistrationRecordsTheClass) {
  ASSERT_NE(library, nullptr) << dlerror();
  // Scans the registered classes for the control's class id and returns it, or an empty optional
  // when the class is absent.
  auto findClass = [] {
    for (const QAxClassRegistration& entry : QAxServer::registeredClasses())
      if (entry.classId == QUuid::fromString(QLatin1String(kClassId))) return std::optional(entry);
    return std::optional<QAxClassRegistration>();
  };
  // Registration must add the class with its key and ids, and unregistration must remove it again.
  EXPECT_EQ(Entry<PlainEntryFn>("DllRegisterServer")(), S_OK);
  auto entry = findClass();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->key, QStringLiteral("KxCorelDRAWATL"));
  EXPECT_EQ(entry->typeLibId, QUuid::fromString(QLatin1String(kTypeLibId)));
  EXPECT_EQ(entry->appId, QUuid::fromString(QLatin1String(kAppId)));
  EXPECT_EQ(entry->interfaceId, QUuid::fromString(QLatin1String(kInterfaceId)));
  EXPECT_EQ(Entry<PlainEntryFn>("DllUnregisterServer")(), S_OK);
  EXPECT_FALSE(findClass());
}

TEST_F(DockerServerTest, DumpIdlListsTheComVisibleSlots) {
  ASSERT_NE(library, nullptr) << dlerror();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("KxCorelDRAWATL.idl"));
  // Writes the IDL for version 1.0 to a file inside the temporary folder, which is removed when
  // the test ends.
  ASSERT_EQ(Entry<DumpIdlFn>("DumpIDL")(path, QStringLiteral("1.0")), S_OK);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString idl = QString::fromUtf8(file.readAll());

  EXPECT_TRUE(idl.contains(QStringLiteral("uuid(5508B144-821F-45F7-A719-6E54E8DE62A6)")));
  EXPECT_TRUE(idl.contains(QStringLiteral("version(1.0)")));
  EXPECT_TRUE(idl.contains(QStringLiteral("uuid(5FAB19FA-E2E4-4D9F-AD40-E71BED02FD66)")));
  EXPECT_TRUE(idl.contains(QStringLiteral("dispinterface IKxCorelDRAWATL\n")));
  EXPECT_TRUE(idl.contains(QStringLiteral("dispinterface IKxCorelDRAWATLEvents\n")));
  EXPECT_TRUE(idl.contains(QStringLiteral("coclass KxCorelDRAWATL")));
  EXPECT_TRUE(idl.contains(QStringLiteral("uuid(D0E2324B-4DFD-419B-A216-980EC6480334)")));

  const char* slotNames[] = {
      "onSettingClicked",        "onPreCheckClicked",     "onAutoGroupClicked",      "onSaveClicked",
      "onCreateBillClicked",     "onSaveBillClicked",     "onCheckUpdate",           "onAlignmentHClicked",
      "onAlignmentVClicked",     "onMakeUVClicked",       "onAutoPageClicked",       "onSmartPageClicked",
      "onRevocationPageClicked", "onDuplicateHClicked",   "onDuplicateVClicked",     "onAutoBleedClicked",
      "onBleedLineClicked",      "onStandardSizeClicked", "onStandardBorderClicked", "onPutOutPDFClicked",
      "onMakeUpClicked",         "onMouthClicked",        "onSameGroupClicked"};
  // Dispatch ids follow the slot order starting at 1, so the 23 click slots take ids 1 to 23 and
  // onHtmlLoad gets 24.
  int id = 1;
  for (const char* slot : slotNames) {
    SCOPED_TRACE(slot);
    EXPECT_TRUE(idl.contains(QStringLiteral("[id(%1)] void %2();").arg(id++).arg(QLatin1String(slot))));
  }
  EXPECT_TRUE(idl.contains(QStringLiteral("[id(24)] void onHtmlLoad(int hwnd, int lVersion);")));
  // Neither "Handle" nor "createAggregate" may appear anywhere in the IDL.
  EXPECT_FALSE(idl.contains(QStringLiteral("Handle")));
  EXPECT_FALSE(idl.contains(QStringLiteral("createAggregate")));
  // Events are the widget's own signals with COM types.
  EXPECT_TRUE(idl.contains(QStringLiteral("void windowTitleChanged(BSTR title);")));

  // Writing to a folder that does not exist fails with E_FAIL.
  EXPECT_EQ(Entry<DumpIdlFn>("DumpIDL")(dir.filePath(QStringLiteral("missing/x.idl")), QString()), E_FAIL);
}

TEST_F(DockerServerTest, MetaCastAnswersTheExtraBases) {
  // qt_metacast must return the this pointer adjusted to each extra base, equal to a static_cast.
  EXPECT_EQ(control->qt_metacast("QAxBindable"), static_cast<void*>(static_cast<QAxBindable*>(control.get())));
  EXPECT_EQ(control->qt_metacast("MessageHandler"), static_cast<void*>(static_cast<MessageHandler*>(control.get())));
  const QMetaObject* meta = control->metaObject();
  // The class info entries hold exactly the same id strings as the constants above.
  EXPECT_STREQ(meta->classInfo(meta->indexOfClassInfo("ClassID")).value(), kClassId);
  EXPECT_STREQ(meta->classInfo(meta->indexOfClassInfo("InterfaceID")).value(), kInterfaceId);
  EXPECT_STREQ(meta->classInfo(meta->indexOfClassInfo("EventsID")).value(), kEventsId);
}

}  // namespace
}  // namespace kxtest
