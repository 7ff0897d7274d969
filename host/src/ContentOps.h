#pragma once
// Operations on a document's content tree: lookups, walks, removal, insertion
// and transforms. They work on data only; the API layer journals and checks.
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

enum class ParentKind { Layer, Group, Contents };

// Where a shape lives.
struct Location {
  PageData* page = nullptr;
  LayerData* layer = nullptr;            // the layer at the top of the chain
  std::vector<ShapeData>* list = nullptr;  // the list holding the shape
  size_t index = 0;
  ParentKind parentKind = ParentKind::Layer;
  ShapeData* parent = nullptr;     // the group, or the container frame for contents
  ShapeData* innerFrame = nullptr; // the innermost container frame enclosing the shape
  ShapeData& shape() const { return (*list)[index]; }
};

std::optional<Location> locate(Content& content, LONG id);
bool exists(Content& content, LONG id);
LayerData* findLayer(Content& content, LONG id, PageData** page = nullptr);
PageData* findPage(Content& content, LONG id);
// 0 for the master, 1..n for pages, -1 when missing.
int pageNumber(const Content& content, LONG pageId);
PageData& activePage(Content& content);

// Visits shapes depth-first (a group before its members); stops when fn returns false.
// intoGroups: members; intoContents: container contents.
bool walk(std::vector<ShapeData>& list, bool intoGroups, bool intoContents,
          const std::function<bool(ShapeData&)>& fn);
void walkPage(PageData& page, bool intoGroups, bool intoContents, const std::function<bool(ShapeData&)>& fn);
void walkAll(Content& content, const std::function<bool(ShapeData&)>& fn);

// Position of a shape in page order (layers in list order, front first, groups
// before members; contents after their frame). Smaller is in front.
long pageOrderIndex(Content& content, LONG id);

// The shape list a parent names: a layer id, a group id or a container frame id.
std::vector<ShapeData>* listOf(Content& content, ParentKind kind, LONG id);

// Takes a shape out of the tree. A group left with no member is removed too,
// and a container left empty loses its container.
ShapeData extract(Content& content, LONG id);
void removeShape(Content& content, LONG id);

// Gives a copy and everything inside it fresh ids; clears fixture labels.
void renumber(ShapeData& shape, DocState& doc);

// Applies a page-space transform: to every leaf, and through containers
// whose flag is set to their contents.
void transformShape(ShapeData& shape, const Matrix& t);

// Reference-point position of a box (codes 1-9).
model::Point referencePointOf(const Box& box, LONG code);

// Whether a shape lies inside (or is) another.
bool isInside(Content& content, LONG id, LONG ancestorId);

// Leaves containers that no longer exist (or lost their contents).
void pruneEditStack(Content& content);

// Drops selected ids that no longer exist.
void pruneSelection(DocState& doc);

}  // namespace kxhost::detail
