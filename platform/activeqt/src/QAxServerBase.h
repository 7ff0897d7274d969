#pragma once
// The COM object that wraps one created control: IUnknown plus
// IAxServerObject; every other interface id goes to the control's aggregate.
#include <ActiveQt/qaxaggregated.h>
#include <ActiveQt/qaxserverobject.h>

#include <QtCore/QPointer>

#include <atomic>

class QAxFactory;
class QAxBindable;

class QAxServerBase final : public IAxServerObject {
 public:
  QAxServerBase(QAxFactory* factory, QObject* object);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  QObject* STDMETHODCALLTYPE qObject() const override { return object_; }
  QWidget* STDMETHODCALLTYPE widget() const override;

 private:
  ~QAxServerBase();

  QAxFactory* factory_;
  QPointer<QObject> object_;
  QAxBindable* bindable_ = nullptr;
  QAxAggregated* aggregate_ = nullptr;
  std::atomic<ULONG> refs_{0};
};
