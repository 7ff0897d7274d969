#pragma once
// One open document: its content, settings, selection and undo history.
#include "ChangeLog.h"
#include "kxhost/FlatMap.h"
#include "kxhost/Model.h"
#include "kxhost/Variant.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kxhost::detail {

struct CommandGroup {
  size_t mark = 0;  // undo steps recorded before the group began
  std::wstring name;
  ChangeLog changes;  // the calls made in this group outside inner groups
};

struct DocState {
  long serial = 0;
  model::Content content;

  // Identity and settings (outside undo).
  std::wstring fixtureName;
  std::wstring fullFileName;  // "" until the document has a file
  LONG version = 16;
  LONG unit = 3;
  LONG referencePoint = 9;
  bool editAcrossLayers = false;
  std::wstring subObjectName;
  LONG nextId = 1;
  // The selected shapes' ids, in the order they were selected.
  const std::vector<LONG>& selection() const { return selection_; }
  // The same, to be changed: a changing call that fails puts back the
  // selection it found, so the first change in one keeps a copy of it.
  std::vector<LONG>& editSelection() {
    if (selectionKept && !*selectionKept) selectionKept->emplace(selection_);
    selectedKnown_ = false;
    return selection_;
  }
  // Whether a shape is selected, and adding one that is not. A table of the
  // selection answers while the selection only grows this way, so selecting
  // a sheet's shapes one by one stays linear.
  bool isSelected(LONG id) const;
  void addToSelection(LONG id);
  // Where the running changing call keeps the selection it found (null
  // outside one; empty until the call changes the selection).
  std::optional<std::vector<LONG>>* selectionKept = nullptr;
  std::array<Variant, 56> pdfOptions;

  std::vector<ChangeLog> undo;  // each step puts back what it changed
  std::vector<CommandGroup> groups;

  bool closed = false;
  bool modified = false;

  // The next object id; past the last one a call fails rather than making a
  // document that would not open again.
  LONG takeId();
  double mmPerUnit() const;

 private:
  std::vector<LONG> selection_;
  mutable FlatMap<LONG, bool> selected_;
  mutable bool selectedKnown_ = false;
};

// Millimetres per unit for the codes 1, 3, 4, 14; 0 for any other code.
double mmPerUnitCode(LONG code);

}  // namespace kxhost::detail
