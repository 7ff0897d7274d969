/*
 * Each Document method wraps its body in query for reads, change for content edits or setting for
 * the rest, passing an operation name and its arguments as text. File names come from fullFileName
 * split at its last '/'. Page calls create, insert and erase pages and keep activePage pointing at
 * a page that exists. BeginCommandGroup notes the undo depth, EndCommandGroup folds everything
 * since into one step, and Undo rolls steps back but never past an open group's start.
 */
#include "kxhost/Document.h"

#include "Call.h"
#include "DocumentFile.h"
#include "Factory.h"
#include "kxhost/KxHost.h"
#include "kxhost/Publish.h"

#include <kxplatform/Paths.h>

#include <filesystem>

namespace kxhost {

using namespace detail;

namespace {

Page pageHandle(Ctx& c, LONG id) { return Page(makeNode(c.node().core, Role::Page, c.docPtr(), id)); }

// Text after the last '/', or the whole string when there is none.
std::wstring fileNameOf(const std::wstring& full) {
  auto slash = full.find_last_of(L'/');
  return slash == std::wstring::npos ? full : full.substr(slash + 1);
}

// Both sides are converted to mm before the page size check.
void requireSize(Ctx& c, double w, double h) { c.require(pageSizeAllowed(c.toMm(w), c.toMm(h)), E_INVALIDARG); }

}  // namespace

std::wstring Document::Name() const {
  return query(node_, "Document.Name", iid::Document, L"", [&](Ctx& c) {
    // A document with no file shows its fixture name.
    return c.doc().fullFileName.empty() ? c.doc().fixtureName : fileNameOf(c.doc().fullFileName);
  });
}

std::wstring Document::FullFileName() const {
  return query(node_, "Document.FullFileName", iid::Document, L"", [&](Ctx& c) { return c.doc().fullFileName; });
}

std::wstring Document::FileName() const {
  return query(node_, "Document.FileName", iid::Document, L"", [&](Ctx& c) {
    return c.doc().fullFileName.empty() ? std::wstring() : fileNameOf(c.doc().fullFileName);
  });
}

std::wstring Document::FilePath() const {
  return query(node_, "Document.FilePath", iid::Document, L"", [&](Ctx& c) {
    const std::wstring& full = c.doc().fullFileName;
    auto slash = full.find_last_of(L'/');
    // Keeps the trailing slash, so "/a/b.cdr" gives "/a/"; empty without a slash.
    return slash == std::wstring::npos ? std::wstring() : full.substr(0, slash + 1);
  });
}

LONG Document::Version() const {
  return query(node_, "Document.Version", iid::Document, L"", [&](Ctx& c) { return c.doc().version; });
}

void Document::SaveAs(const std::wstring& path, const SaveOptions& options) const {
  setting(node_, "Document.SaveAs", iid::Document, quoted(path), [&](Ctx& c) {
    // Needs options whose first value is the number kNativeFormat, and a non-empty path.
    c.require(static_cast<bool>(options) && options.node()->options, E_POINTER);
    const Variant& format = options.node()->options->values[0];
    c.require(format.isNumber() && format.toInteger() == kNativeFormat, E_INVALIDARG);
    c.require(!path.empty(), E_INVALIDARG);
    std::string narrow = kx::PathToUtf8(kx::NativePath(std::wstring_view(path)));
    std::error_code ec;
    // On error the path is kept as given rather than made absolute.
    auto full = std::filesystem::absolute(narrow, ec).lexically_normal();
    std::wstring before = c.doc().fullFileName;
    // The new name is set before the write and restored on any exception, so a failed save keeps
    // the old name.
    c.doc().fullFileName = fromUtf8(ec ? narrow : full.string());
    try {
      // Read back before it replaces anything: a save never leaves a file
      // that will not open.
      writeFileAtomically(narrow, writeDocument(c.doc()), c.iid(), [&](const std::string& written) {
        std::string back;
        if (!readWholeFile(written, back))
          throw kx::HostError(E_FAIL, c.iid(), path + L": not saved: the written file cannot be read back");
        // The read-back check parses into a fresh state and leaves the open document alone.
        DocState check;
        try {
          readDocument(back, path, check, c.iid());
        } catch (const kx::HostError& e) {
          throw kx::HostError(E_FAIL, c.iid(),
                              path + L": not saved: the written file would not open (" + e.Description() + L")");
        }
      });
    } catch (...) {
      c.doc().fullFileName = before;
      throw;
    }
    // Cleared only once the write and check have both succeeded.
    c.doc().modified = false;
  });
}

kxhost::PDFSettings Document::PDFSettings() const {
  return query(node_, "Document.PDFSettings", iid::Document, L"",
               [&](Ctx& c) { return kxhost::PDFSettings(makeNode(c.node().core, Role::PDFSettings, c.docPtr())); });
}

void Document::PublishToPDF(const std::wstring& path) const {
  setting(node_, "Document.PublishToPDF", iid::Document, quoted(path),
          [&](Ctx&) { PublishDocumentToPdf(*this, path); });
}

// An empty handle records nothing. Otherwise the record is stored, and a summary such as
// "pages=1,3; options=<unset>|x" is added to the latest journal entry for Document.PublishToPDF.
// Without such an entry the summary is dropped.
void RecordPublish(const Document& document, const PublishRecord& record) {
  if (!document.node()) return;
  auto& core = *document.node()->core;
  core.publishes.push_back(record);
  std::wstring text = L"pages=";
  for (size_t i = 0; i < record.pages.size(); ++i) text += (i ? L"," : L"") + std::to_wstring(record.pages[i]);
  text += L"; options=";
  for (size_t i = 0; i < record.options.size(); ++i)
    text += (i ? L"|" : L"") + (record.options[i].isEmpty() ? std::wstring(L"<unset>") : record.options[i].describe());
  auto& entries = core.journal.entries();
  // A signed index lets the backward walk stop at -1; an empty journal gives -1 and no pass.
  for (long i = static_cast<long>(entries.size()) - 1; i >= 0; --i)
    if (entries[static_cast<size_t>(i)].operation == "Document.PublishToPDF") {
      core.journal.appendArguments(i, text);
      break;
    }
}

void Document::FinishingCall() const {
  setting(node_, "Document.FinishingCall", iid::Document, L"", [&](Ctx& c) { ++c.core().counters.finishingCalls; });
}

DocumentSubObject Document::SubObject() const {
  return query(node_, "Document.SubObject", iid::Document, L"",
               [&](Ctx& c) { return DocumentSubObject(makeNode(c.node().core, Role::SubObject, c.docPtr())); });
}

DocumentComponent DocumentSubObject::Component() const {
  return query(node_, "DocumentSubObject.Component", iid::Document, L"",
               [&](Ctx& c) { return DocumentComponent(makeNode(c.node().core, Role::Component, c.docPtr())); });
}

std::wstring DocumentComponent::Name() const {
  return query(node_, "DocumentComponent.Name", iid::Document, L"", [&](Ctx& c) { return c.doc().subObjectName; });
}

LONG Document::Unit() const {
  return query(node_, "Document.Unit", iid::Document, L"", [&](Ctx& c) { return c.doc().unit; });
}

void Document::SetUnit(LONG unit) const {
  setting(node_, "Document.Unit=", iid::Document, num(unit), [&](Ctx& c) {
    // The counter is bumped only after the code is accepted.
    c.require(mmPerUnitCode(unit) > 0, E_INVALIDARG);
    ++c.core().counters.unitSets;
    c.doc().unit = unit;
  });
}

LONG Document::ReferencePoint() const {
  return query(node_, "Document.ReferencePoint", iid::Document, L"", [&](Ctx& c) { return c.doc().referencePoint; });
}

void Document::SetReferencePoint(LONG point) const {
  setting(node_, "Document.ReferencePoint=", iid::Document, num(point), [&](Ctx& c) {
    // Only 1 through 9 are accepted.
    c.require(point >= 1 && point <= 9, E_INVALIDARG);
    ++c.core().counters.referencePointSets;
    c.doc().referencePoint = point;
  });
}

VARIANT_BOOL Document::EditAcrossLayers() const {
  return query(node_, "Document.EditAcrossLayers", iid::Document, L"",
               [&](Ctx& c) { return toVB(c.doc().editAcrossLayers); });
}

void Document::SetEditAcrossLayers(VARIANT_BOOL on) const {
  setting(node_, "Document.EditAcrossLayers=", iid::Document, vb(on), [&](Ctx& c) {
    ++c.core().counters.editAcrossLayersSets;
    c.doc().editAcrossLayers = on != 0;
  });
}

double Document::ToUnits(double value, LONG toUnit) const {
  return query(node_, "Document.ToUnits", iid::Document, joinArgs({num(value), num(toUnit)}), [&](Ctx& c) {
    double to = mmPerUnitCode(toUnit);
    c.require(to > 0, E_INVALIDARG);
    // Goes from the document unit to mm, then to the target: 25.4 in a unit worth 1 mm converted
    // to a unit worth 25.4 mm gives 1.
    return value * c.doc().mmPerUnit() / to;
  });
}

Page Document::ActivePage() const {
  return query(node_, "Document.ActivePage", iid::Document, L"",
               [&](Ctx& c) { return pageHandle(c, activePage(c.content()).id); });
}

Layer Document::ActiveLayer() const {
  return query(node_, "Document.ActiveLayer", iid::Document, L"", [&](Ctx& c) {
    Content& content = c.content();
    // While the edit stack is non-empty, its last id names the layer handed back.
    if (!content.editStack.empty())
      return Layer(makeNode(c.node().core, Role::ContentsLayer, c.docPtr(), content.editStack.back()));
    return Layer(makeNode(c.node().core, Role::Layer, c.docPtr(), activePage(content).activeLayer));
  });
}

kxhost::Pages Document::Pages() const {
  return query(node_, "Document.Pages", iid::Document, L"",
               [&](Ctx& c) { return kxhost::Pages(makeNode(c.node().core, Role::Pages, c.docPtr())); });
}

Page Document::MasterPage() const {
  return query(node_, "Document.MasterPage", iid::Document, L"",
               [&](Ctx& c) { return pageHandle(c, c.content().master.id); });
}

// Appends count pages sized like the master page and returns the first one added.
Page Document::AddPages(LONG count) const {
  return change(node_, "Document.AddPages", iid::Document, num(count), [&](Ctx& c) {
    c.require(count >= 1, E_INVALIDARG);
    Content& content = c.content();
    LONG first = 0;
    for (LONG i = 0; i < count; ++i) {
      auto page = newPage(c.doc(), content.master.width, content.master.height);
      if (i == 0) first = page->id;
      insertPage(content, content.pages.size(), page);
    }
    return pageHandle(c, first);
  });
}

Page Document::AddPagesEx(LONG count, double width, double height) const {
  return change(node_, "Document.AddPagesEx", iid::Document, joinArgs({num(count), num(width), num(height)}),
                [&](Ctx& c) {
                  c.require(count >= 1, E_INVALIDARG);
                  requireSize(c, width, height);
                  Content& content = c.content();
                  LONG first = 0;
                  for (LONG i = 0; i < count; ++i) {
                    auto page = newPage(c.doc(), c.toMm(width), c.toMm(height));
                    if (i == 0) first = page->id;
                    insertPage(content, content.pages.size(), page);
                  }
                  return pageHandle(c, first);
                });
}

Page Document::InsertPagesEx(LONG count, VARIANT_BOOL before, LONG pageNo, double width, double height) const {
  return change(node_, "Document.InsertPagesEx", iid::Document,
                joinArgs({num(count), vb(before), num(pageNo), num(width), num(height)}), [&](Ctx& c) {
                  Content& content = c.content();
                  c.require(count >= 1, E_INVALIDARG);
                  c.require(pageNo >= 1 && pageNo <= static_cast<LONG>(content.pages.size()), DISP_E_BADINDEX);
                  requireSize(c, width, height);
                  // pageNo is 1-based: with three pages and pageNo 2, before gives index 1 and
                  // after gives index 2. Each next page goes one index further, so the new pages
                  // keep their order.
                  size_t at = static_cast<size_t>(before ? pageNo - 1 : pageNo);
                  LONG first = 0;
                  for (LONG i = 0; i < count; ++i) {
                    auto page = newPage(c.doc(), c.toMm(width), c.toMm(height));
                    if (i == 0) first = page->id;
                    insertPage(content, at + static_cast<size_t>(i), page);
                  }
                  return pageHandle(c, first);
                });
}

void Document::DeletePages(LONG start, LONG count) const {
  change(node_, "Document.DeletePages", iid::Document, joinArgs({num(start), num(count)}), [&](Ctx& c) {
    Content& content = c.content();
    LONG n = static_cast<LONG>(content.pages.size());
    // The run must lie inside 1..n, and count < n keeps at least one page: with three pages,
    // deleting 2 from 2 works but deleting all 3 fails with E_FAIL.
    c.require(count >= 1 && start >= 1 && start <= n && start + count - 1 <= n, DISP_E_BADINDEX);
    c.require(count < n, E_FAIL);
    bool activeGone = false;
    for (LONG i = start; i < start + count; ++i)
      if (content.pages[static_cast<size_t>(i - 1)].id == content.activePage) activeGone = true;
    // Erasing the same index count times removes the run, since later pages shift down each time.
    for (LONG i = 0; i < count; ++i) erasePage(content, static_cast<size_t>(start - 1));
    if (activeGone) {
      // The page now at the deleted run's start, or the last page when the run was at the end:
      // deleting 4..5 of five pages makes page 3 active.
      size_t idx = std::min(static_cast<size_t>(start - 1), content.pages.size() - 1);
      editValue(content, content.activePage) = content.pages[idx].id;
      // With the stack empty, ActiveLayer falls back to the new active page's layer.
      editValue(content, content.editStack).clear();
    }
  });
}

Shape Document::Selection() const {
  return query(node_, "Document.Selection", iid::Document, L"",
               [&](Ctx& c) { return Shape(makeNode(c.node().core, Role::SelectionShape, c.docPtr())); });
}

ShapeRange Document::SelectionRange() const {
  return query(node_, "Document.SelectionRange", iid::Document, L"", [&](Ctx& c) {
    // A copy, sorted into page order rather than the order of selecting.
    std::vector<LONG> ids = c.doc().selection();
    sortInPageOrder(c.content(), ids);
    auto n = makeNode(c.node().core, Role::ShapeRange);
    n->range = std::make_shared<std::vector<ShapeRef>>();
    for (LONG id : ids) n->range->push_back(ShapeRef{c.docPtr(), id});
    return ShapeRange(n);
  });
}

void Document::ClearSelection() const {
  setting(node_, "Document.ClearSelection", iid::Document, L"", [&](Ctx& c) { c.doc().editSelection().clear(); });
}

void Document::BeginCommandGroup(const std::wstring& name) const {
  setting(node_, "Document.BeginCommandGroup", iid::Document, quoted(name), [&](Ctx& c) {
    ++c.core().counters.groupsBegun;
    // The group notes how many undo steps exist now; its own change log starts from the next id.
    c.doc().groups.push_back(CommandGroup{c.doc().undo.size(), name, ChangeLog(c.doc().nextId)});
  });
}

void Document::EndCommandGroup() const {
  setting(node_, "Document.EndCommandGroup", iid::Document, L"", [&](Ctx& c) {
    DocState& d = c.doc();
    c.require(!d.groups.empty(), E_FAIL);
    ++c.core().counters.groupsEnded;
    CommandGroup g = std::move(d.groups.back());
    d.groups.pop_back();
    // The group's own changes and the steps recorded inside fold into one step.
    std::vector<ChangeLog> parts;
    parts.push_back(std::move(g.changes));
    // min keeps the mark within the current number of steps.
    size_t mark = std::min(d.undo.size(), g.mark);
    for (size_t i = mark; i < d.undo.size(); ++i) parts.push_back(std::move(d.undo[i]));
    d.undo.resize(mark);
    // The group's own changes come first, then the inner steps in the order they were recorded.
    d.undo.push_back(ChangeLog::merge(std::move(parts)));
  });
}

void Document::Undo(LONG levels) const {
  setting(node_, "Document.Undo", iid::Document, num(levels), [&](Ctx& c) {
    DocState& d = c.doc();
    // Zero or negative levels undo one step.
    size_t want = levels <= 1 ? 1 : static_cast<size_t>(levels);
    // With nothing to undo the call is counted and noted but does not fail.
    if (d.undo.empty()) {
      ++c.core().counters.undos;
      ++c.core().counters.undosOfNothing;
      c.note(L"nothing to undo");
      return;
    }
    if (!d.groups.empty()) {
      // Steps recorded since the open group began: with a mark of 2 and five steps, three may go,
      // and Undo(4) fails.
      size_t inside = d.undo.size() - std::min(d.undo.size(), d.groups.back().mark);
      c.require(want <= inside, E_FAIL);
    }
    ++c.core().counters.undos;
    want = std::min(want, d.undo.size());
    for (size_t i = 0; i < want; ++i) {
      // Changes the open group made after the step go back with it.
      if (!d.groups.empty()) d.groups.back().changes.rollbackAfter(d.content, d.undo.back().since());
      d.undo.back().rollback(d.content);
      d.undo.pop_back();
    }
    d.modified = true;
    // Runs once, after all steps are rolled back.
    pruneSelection(d);
  });
}

Shape Document::byLabel(const std::string& label) const {
  // An empty handle, a missing or closed document, or an empty label gives an empty Shape.
  if (!node_ || !node_->doc || node_->doc->closed || label.empty()) return Shape();
  LONG found = 0;
  walkAll(node_->doc->content, [&](const ShapeData& s) {
    if (s.extras->label == label) found = s.id;
    // The walk stops at the first match; id 0 never names a shape, since ids start at 1.
    return found == 0;
  });
  return found ? Shape(makeNode(node_->core, Role::Shape, node_->doc, found)) : Shape();
}

}  // namespace kxhost
