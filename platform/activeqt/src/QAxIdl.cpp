// The type library's IDL, written from the meta-objects of the served classes.
#include <ActiveQt/qaxfactory.h>

#include <QtCore/QFile>
#include <QtCore/QMetaMethod>
#include <QtCore/QMetaProperty>
#include <QtCore/QTextStream>
#include <kxplatform/FileReplace.h>

#include <string_view>

namespace {

// IDL type of a Qt type name; empty when the type has no COM form.
QString idlType(const QByteArray& qtType) {
  // Qt type names map to COM automation types; a name not in this table yields an empty QString
  // from value(), which callers treat as having no COM form.
  static const QHash<QByteArray, QString> types = {
      {"void", "void"},         {"int", "int"},          {"uint", "unsigned int"}, {"bool", "VARIANT_BOOL"},
      {"double", "double"},     {"float", "float"},      {"QString", "BSTR"},      {"qlonglong", "int64"},
      {"qulonglong", "uint64"}, {"QColor", "OLE_COLOR"}, {"QDateTime", "DATE"},    {"QVariant", "VARIANT"},
  };
  return types.value(qtType);
}

QString guidText(const QUuid& id) {
  // Braces are dropped and the hex digits uppercased, because the uuid() attributes written below
  // supply no braces of their own.
  QString text = id.toString(QUuid::WithoutBraces).toUpper();
  return text;
}

// First method and property index of the class below `superName`.
int exposedMethodStart(const QMetaObject* meta, const QString& superName, int* propertyStart) {
  // The walk starts at the parent, so the class itself is never taken for superName. If no
  // ancestor matches, both indexes start at 0 and everything down to QObject is listed. Example: a
  // control derived from QWidget starts at QWidget's methodCount, leaving only its own methods.
  for (const QMetaObject* m = meta->superClass(); m; m = m->superClass()) {
    if (QLatin1String(m->className()) == superName) {
      *propertyStart = m->propertyCount();
      return m->methodCount();
    }
  }
  *propertyStart = 0;
  return 0;
}

// Signals from the exposed super class's own level up.
int eventStart(const QMetaObject* meta, const QString& superName) {
  // Events start one level higher than methods, at the count of superName's parent. Signals
  // declared by superName itself (QWidget's by default) are therefore listed, while those of its
  // parent are not.
  for (const QMetaObject* m = meta->superClass(); m; m = m->superClass()) {
    if (QLatin1String(m->className()) == superName) return m->superClass() ? m->superClass()->methodCount() : 0;
  }
  return 0;
}

// "void name(int a, BSTR b)", or empty when a type has no COM form.
QString idlSignature(const QMetaMethod& method) {
  // A void return is accepted, but any parameter of type void or without a COM form rejects the
  // whole method.
  QString result = idlType(method.typeName());
  if (result.isEmpty()) return QString();
  QStringList params;
  const QList<QByteArray> types = method.parameterTypes();
  const QList<QByteArray> names = method.parameterNames();
  for (int i = 0; i < types.size(); ++i) {
    QString type = idlType(types[i]);
    if (type.isEmpty() || type == QLatin1String("void")) return QString();
    // Unnamed parameters are named by position. Example: slot setZoom(double) gives "void
    // setZoom(double p0)".
    QString name = names.value(i).isEmpty() ? QStringLiteral("p%1").arg(i) : QString::fromLatin1(names[i]);
    params << type + QLatin1Char(' ') + name;
  }
  return result + QLatin1Char(' ') + QString::fromLatin1(method.name()) + QLatin1Char('(') +
         params.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void writeClass(QTextStream& out, QAxFactory* factory, const QString& key) {
  const QMetaObject* meta = factory->metaObject(key);
  if (!meta) return;
  const QString superName = factory->exposeToSuperClass(key);
  int propertyStart = 0;
  const int methodStart = exposedMethodStart(meta, superName, &propertyStart);

  out << "\t[\n\t\tuuid(" << guidText(factory->interfaceID(key)) << "),\n\t\thelpstring(\"" << key
      << " Interface\")\n\t]\n\tdispinterface I" << key << "\n\t{\n\tproperties:\n";
  // Properties and slots share one id sequence: two properties and one slot get ids 1, 2 and 3.
  int id = 1;
  for (int i = propertyStart; i < meta->propertyCount(); ++i) {
    QMetaProperty property = meta->property(i);
    QString type = idlType(property.typeName());
    // Properties whose type has no COM form are left out instead of failing the class.
    if (type.isEmpty() || type == QLatin1String("void")) continue;
    out << "\t\t[id(" << id++ << ")] " << type << ' ' << property.name() << ";\n";
  }
  out << "\tmethods:\n";
  for (int i = methodStart; i < meta->methodCount(); ++i) {
    QMetaMethod method = meta->method(i);
    // Only public slots become methods. Signals go to the events interface below, and protected or
    // private slots stay hidden.
    if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Public) continue;
    QString signature = idlSignature(method);
    if (signature.isEmpty()) continue;
    out << "\t\t[id(" << id++ << ")] " << signature << ";\n";
  }
  out << "\t};\n\n";

  out << "\t[\n\t\tuuid(" << guidText(factory->eventsID(key)) << "),\n\t\thelpstring(\"" << key
      << " Events Interface\")\n\t]\n\tdispinterface I" << key << "Events\n\t{\n\tproperties:\n\tmethods:\n";
  // The events interface numbers its own ids from 1 again.
  id = 1;
  for (int i = eventStart(meta, superName); i < meta->methodCount(); ++i) {
    QMetaMethod method = meta->method(i);
    if (method.methodType() != QMetaMethod::Signal) continue;
    QString signature = idlSignature(method);
    if (signature.isEmpty()) continue;
    out << "\t\t[id(" << id++ << ")] " << signature << ";\n";
  }
  out << "\t};\n\n";

  // The coclass ties both interfaces to the class id, with the events interface as its default
  // source.
  out << "\t[\n\t\taggregatable,\n\t\tuuid(" << guidText(factory->classID(key)) << "),\n\t\thelpstring(\"" << key
      << " Class\")\n\t]\n\tcoclass " << key << "\n\t{\n\t\t[default] dispinterface I" << key
      << ";\n\t\t[default, source] dispinterface I" << key << "Events;\n\t};\n";
}

}  // namespace

namespace QAxServer {

QString idlText(QAxFactory* factory, const QString& version) {
  QString text;
  if (!factory) return text;
  const QStringList keys = factory->featureList();
  // The library is named after the first key: "MyControl" gives MyControlLib, and an empty key
  // list gives ActiveQtLib.
  const QString library = (keys.isEmpty() ? QStringLiteral("ActiveQt") : keys.first()) + QStringLiteral("Lib");
  // An empty version becomes 1.0.
  const QString ver = version.isEmpty() ? QStringLiteral("1.0") : version;
  QTextStream out(&text);
  out << "/* Type library of " << library << ", written from the classes' meta-objects. */\n\n"
      << "import \"ocidl.idl\";\n#include <olectl.h>\n\n"
      << "[\n\tuuid(" << guidText(factory->typeLibID()) << "),\n\tversion(" << ver << "),\n\thelpstring(\"" << library
      << ' ' << ver << " Type Library\")\n]\nlibrary " << library << "\n{\n"
      << "\timportlib(\"stdole32.tlb\");\n\timportlib(\"stdole2.tlb\");\n\n";
  // A key whose metaObject() is null adds nothing, because writeClass returns early for it.
  for (const QString& key : keys) writeClass(out, factory, key);
  out << "};\n";
  out.flush();
  return text;
}

HRESULT dumpIdl(QAxFactory* factory, const QString& outfile, const QString& version) {
  if (!factory) return E_UNEXPECTED;
  const QByteArray bytes = idlText(factory, version).toUtf8();
  // The UTF-8 text replaces outfile through kx::ReplaceFileFollowingLinks; an empty result from
  // that call counts as success, and anything else becomes E_FAIL.
  return kx::ReplaceFileFollowingLinks(QFile::encodeName(outfile).toStdString(),
                                       std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())))
                 .empty()
             ? S_OK
             : E_FAIL;
}

}  // namespace QAxServer
