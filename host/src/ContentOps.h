#pragma once
// Operations on a document's content tree: lookups, walks and the changes
// every call makes through here. Each change is recorded in the running
// call's change log (content.log), so a failed call and an undo can put it
// back; shapes are found through the content's id index. They work on data
// only; the API layer journals and checks.
#include "ChangeLog.h"
#include "DocState.h"

#include <functional>
#include <optional>

namespace kxhost::detail {

using model::Box;
using model::Content;
using model::LayerData;
using model::Matrix;
using model::PageData;
using model::ShapeData;
using model::ShapeList;
using ShapePtr = ShapeList::Ptr;

enum class ParentKind { Layer, Group, Contents };

// Where a shape lives.
struct Location {
  PageData* page = nullptr;
  LayerData* layer = nullptr;  // the layer at the top of the chain
  ShapeList* list = nullptr;   // the list holding the shape
  ParentKind parentKind = ParentKind::Layer;
  ShapeData* parent = nullptr;      // the group, or the container frame for contents
  ShapeData* innerFrame = nullptr;  // the innermost container frame enclosing the shape
  ShapeData* node = nullptr;
  const ShapeData& shape() const { return *node; }
  // The shape's place in its list (a scan of that list, so asked only when needed).
  size_t position() const { return list->indexOf(node); }
};

// A list new shapes can go into: a layer's, a group's members or a frame's contents.
struct Owner {
  ParentKind kind = ParentKind::Layer;
  LayerData* layer = nullptr;
  ShapeData* shape = nullptr;
};

std::optional<Location> locate(const Content& content, LONG id);
bool exists(const Content& content, LONG id);
const ShapeData* findShape(const Content& content, LONG id);
LayerData* findLayer(const Content& content, LONG id, PageData** page = nullptr);
PageData* findPage(const Content& content, LONG id);
// 0 for the master, 1..n for pages, -1 when missing.
int pageNumber(const Content& content, LONG pageId);
PageData& activePage(Content& content);

// Visits shapes depth-first (a group before its members); stops when fn returns false.
// intoGroups: members; intoContents: container contents.
using Visit = std::function<bool(const ShapeData&)>;
bool walk(const ShapeList& list, bool intoGroups, bool intoContents, const Visit& fn);
void walkPage(const PageData& page, bool intoGroups, bool intoContents, const Visit& fn);
void walkAll(const Content& content, const Visit& fn);

// Sorts ids into page order (layers in list order, front first, groups
// before members; contents after their frame); missing ids go last.
void sortInPageOrder(const Content& content, std::vector<LONG>& ids);
// Whether a comes before b in page order.
bool beforeInPageOrder(const Content& content, LONG a, LONG b);

// --- Changes (recorded) ---

// A shape's values, to be changed (its old values are kept first).
ShapeData& editShape(Content& content, const ShapeData& shape);
// Keeps the old value of a variable of the content, a page or a layer before it changes.
template <class T>
T& editValue(Content& content, T& value) {
  if (content.log) content.log->keep(value);
  return value;
}
void setContainerLock(Content& content, const ShapeData& frame, bool lock);

// Puts a node into a list (the index and the links follow).
void insertShape(Content& content, const Owner& owner, size_t at, ShapePtr node);
ShapePtr insertShape(Content& content, const Owner& owner, size_t at, ShapeData value);
// Takes a shape out of the tree. A group left with no member is removed too,
// and a container left empty loses its container. A shape `moving` to another
// place stays in the id index until it is put there.
ShapePtr extract(Content& content, LONG id, bool moving = false);
void removeShape(Content& content, LONG id);
// Puts shapes in a shape's place, front first; the shape leaves the tree.
void replaceInPlace(Content& content, LONG id, const ShapeList& parts);
// Gives an empty group these members, front first.
void fillGroup(Content& content, ShapeData& group, std::vector<ShapePtr> members);
// A group's members take its place, in order; gives their ids.
std::vector<LONG> ungroupInPlace(Content& content, LONG groupId);
// The owner of the list holding a located shape.
Owner ownerOf(const Location& loc);
// The list a parent names: a layer id, a group id or a container frame id
// (a frame without contents gets an empty container).
std::optional<Owner> ownerFor(Content& content, ParentKind kind, LONG id);

void insertPage(Content& content, size_t at, std::shared_ptr<PageData> page);
void erasePage(Content& content, size_t at);
void insertLayer(Content& content, PageData& page, size_t at, std::shared_ptr<LayerData> layer);
void eraseLayer(Content& content, PageData& page, size_t at);

// Applies a page-space transform to a shape in the tree: to every leaf, and
// through containers whose flag is set to their contents.
void transformInTree(Content& content, const ShapeData& shape, const Matrix& t);
// The same on a shape that is not in a document.
void transformShape(ShapeData& shape, const Matrix& t);

// Gives a copy and everything inside it fresh ids; clears fixture labels.
void renumber(ShapeData& shape, DocState& doc);

// Builds the index and the links of a content read from a file.
void indexContent(Content& content);

// Reference-point position of a box (codes 1-9).
model::Point referencePointOf(const Box& box, LONG code);

// Whether a shape lies inside (or is) another.
bool isInside(const Content& content, LONG id, LONG ancestorId);

// Leaves containers that no longer exist (or lost their contents).
void pruneEditStack(Content& content);

// Drops selected ids that no longer exist.
void pruneSelection(DocState& doc);

}  // namespace kxhost::detail
