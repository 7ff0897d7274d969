#pragma once
// A document: files, settings, pages, selection and command groups.
#include "Fwd.h"

namespace kxhost {

// Unit codes.
enum Unit : LONG { UnitInch = 1, UnitMillimeter = 3, UnitCentimeter = 4, UnitPoint = 14 };
// Reference-point codes: the point of a box that positions, sizes and stretches keep.
enum ReferencePoint : LONG {
  ReferenceTopRight = 1,
  ReferenceTopMiddle = 2,
  ReferenceTopLeft = 3,
  ReferenceLeftMiddle = 4,
  ReferenceBottomLeft = 5,
  ReferenceBottomMiddle = 6,
  ReferenceBottomRight = 7,
  ReferenceRightMiddle = 8,
  ReferenceCentre = 9,
};
// The host's native file format code (save option 1, import filter).
constexpr LONG kNativeFormat = 1795;

class Document : public Object {
 public:
  using Object::Object;

  // Identity and files.
  std::wstring Name() const;
  std::wstring FullFileName() const;
  std::wstring FileName() const;
  std::wstring FilePath() const;  // the folder, ending with "/"
  LONG Version() const;
  void SaveAs(const std::wstring& path, const kxhost::SaveOptions& options) const;
  // With unsaved changes the host asks first, on its main window: Yes saves
  // (asking for a file name when there is none), No discards, Cancel keeps
  // the document open.
  void Close() const;
  VARIANT_BOOL Dirty() const;  // changed since it was opened or saved
  kxhost::PDFSettings PDFSettings() const;
  void PublishToPDF(const std::wstring& path) const;
  void FinishingCall() const;  // no effect; counted
  kxhost::DocumentSubObject SubObject() const;

  // Settings (never undone).
  LONG Unit() const;
  void SetUnit(LONG unit) const;
  LONG ReferencePoint() const;
  void SetReferencePoint(LONG point) const;
  VARIANT_BOOL EditAcrossLayers() const;
  void SetEditAcrossLayers(VARIANT_BOOL on) const;
  double ToUnits(double value, LONG toUnit) const;

  // Pages.
  kxhost::Page ActivePage() const;
  kxhost::Layer ActiveLayer() const;
  kxhost::Pages Pages() const;
  kxhost::Page MasterPage() const;
  kxhost::Page AddPages(LONG count) const;
  kxhost::Page AddPagesEx(LONG count, double width, double height) const;
  kxhost::Page InsertPagesEx(LONG count, VARIANT_BOOL before, LONG pageNo, double width, double height) const;
  void DeletePages(LONG start, LONG count) const;

  // Selection.
  kxhost::Shape Selection() const;  // the selection as one pseudo-shape
  kxhost::ShapeRange SelectionRange() const;
  void ClearSelection() const;

  // Command groups and undo.
  void BeginCommandGroup(const std::wstring& name) const;
  void EndCommandGroup() const;
  void Undo(LONG levels = 1) const;

  // Test support (not journaled): the fixture shape with that label, or null.
  kxhost::Shape byLabel(const std::string& label) const;
};

// Document.SubObject().Component().Name: the chain PDF publishing reads for option 44.
class DocumentSubObject : public Object {
 public:
  using Object::Object;
  kxhost::DocumentComponent Component() const;
};

class DocumentComponent : public Object {
 public:
  using Object::Object;
  std::wstring Name() const;
};

}  // namespace kxhost
