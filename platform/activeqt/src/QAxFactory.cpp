/*
 * The default id lookups read class infos from the meta-object the subclass returns for a key, and
 * ensureApplication creates a process-wide QApplication on demand.
 */
#include <ActiveQt/qaxfactory.h>

#include <QtCore/QMetaClassInfo>
#include <QtWidgets/QApplication>

namespace {

// A missing meta-object or class info gives a null QUuid; a value QUuid::fromString cannot parse
// also ends as a null id.
QUuid classInfoId(const QMetaObject* meta, const char* name) {
  if (!meta) return QUuid();
  int index = meta->indexOfClassInfo(name);
  if (index < 0) return QUuid();
  return QUuid::fromString(QLatin1String(meta->classInfo(index).value()));
}

}  // namespace

QAxFactory::QAxFactory(const QUuid& libId, const QUuid& appId) : typelib(libId), app(appId) {}

QAxFactory::~QAxFactory() = default;

QUuid QAxFactory::classID(const QString& key) const { return classInfoId(metaObject(key), "ClassID"); }

QUuid QAxFactory::interfaceID(const QString& key) const { return classInfoId(metaObject(key), "InterfaceID"); }

QUuid QAxFactory::eventsID(const QString& key) const { return classInfoId(metaObject(key), "EventsID"); }

QUuid QAxFactory::typeLibID() const { return typelib; }

QUuid QAxFactory::appID() const { return app; }

// The IDL writer skips methods from this class upward. Returning QWidget means only what the
// control adds beyond QWidget is listed as a method.
QString QAxFactory::exposeToSuperClass(const QString&) const { return QStringLiteral("QWidget"); }

void QAxFactory::ensureApplication() {
  if (QCoreApplication::instance()) return;
  // The host is no Qt program: the application object lives as long as the
  // process, like the library that made it.
  static int argc = 1;
  static char name[] = "KxActiveQt";
  static char* argv[] = {name, nullptr};
  // The pointer is not stored; QCoreApplication::instance() finds the object on later calls, so it
  // is created once.
  new QApplication(argc, argv);
}
