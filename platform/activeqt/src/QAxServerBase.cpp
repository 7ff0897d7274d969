/*
 * Implements the server object for one created control. Construction counts a server reference and
 * links the control's QAxBindable base and its aggregate back to this object. Destruction undoes
 * those links, deletes the control and releases the count. QueryInterface serves IUnknown and
 * IAxServerObject itself and passes every other id to the aggregate.
 */
#include "QAxServerBase.h"

#include <ActiveQt/qaxbindable.h>
#include <ActiveQt/qaxfactory.h>

#include <QtWidgets/QWidget>

QAxServerBase::QAxServerBase(QAxFactory* factory, QObject* object) : factory_(factory), object_(object) {
  factory_->addServerReference();
  // The control names its QAxBindable base through its meta-object cast.
  bindable_ = static_cast<QAxBindable*>(object->qt_metacast("QAxBindable"));
  if (!bindable_) return;
  bindable_->server_object = this;
  aggregate_ = bindable_->createAggregate();
  if (aggregate_) {
    aggregate_->controlling_unknown = this;
    aggregate_->the_object = object;
  }
}

QAxServerBase::~QAxServerBase() {
  // The aggregate is deleted first, while the control it refers to still exists.
  delete aggregate_;
  if (object_) {
    if (bindable_) bindable_->server_object = nullptr;
    delete object_.data();
  }
  factory_->releaseServerReference();
}

QWidget* QAxServerBase::widget() const { return qobject_cast<QWidget*>(object_.data()); }

HRESULT QAxServerBase::QueryInterface(REFIID riid, void** ppvObject) {
  if (!ppvObject) return E_POINTER;
  *ppvObject = nullptr;
  if (riid == IID_IUnknown || riid == IID_IAxServerObject) {
    *ppvObject = static_cast<IAxServerObject*>(this);
    AddRef();
    return S_OK;
  }
  // Without an aggregate, ids other than IUnknown and IAxServerObject are refused.
  if (aggregate_) return aggregate_->queryInterface(qaxToQUuid(riid), ppvObject);
  return E_NOINTERFACE;
}

ULONG QAxServerBase::AddRef() { return ++refs_; }

ULONG QAxServerBase::Release() {
  ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}
