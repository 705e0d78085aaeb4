#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiVersion.h"

namespace engine {

class GameObject;

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

std::optional<GridCorner> GridCornerFromName(std::string_view name);  // "upperLeft", ...
std::optional<GridAxis> GridAxisFromName(std::string_view name);      // "horizontal", "vertical"
std::optional<GridConstraint> GridConstraintFromName(
    std::string_view name);  // "flexible", "fixedColumnCount", ...

// Padding inside a layout group's rectangle.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Places the active children (those with a RectTransform that do not ignore layout) in cells, in sibling
// order, filling along the start axis from the start corner. Each placed child gets top-left anchors and the
// cell's size. Columns and rows: a fixed column or row count, or (flexible) as many cells as fit the
// rectangle. The block of cells sits in the padded rectangle by the child alignment.
//
// Like its real-engine counterpart it lays out again only when something changed (its settings, its
// rectangle's size, which children take part or their order), so a tween may move a child in between.
class GridLayoutGroup final : public UiBehaviour {
public:
    UiPart part() const override { return UiPart::Grid; }

    const Padding& padding() const { return m_padding; }
    void SetPadding(const Padding& p);
    const glm::vec2& cellSize() const { return m_cellSize; }
    void SetCellSize(const glm::vec2& size);
    const glm::vec2& spacing() const { return m_spacing; }
    void SetSpacing(const glm::vec2& spacing);
    GridCorner startCorner() const { return m_startCorner; }
    void SetStartCorner(GridCorner corner);
    GridAxis startAxis() const { return m_startAxis; }
    void SetStartAxis(GridAxis axis);
    TextAnchor childAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor alignment);
    GridConstraint constraint() const { return m_constraint; }
    void SetConstraint(GridConstraint constraint);
    int constraintCount() const { return m_constraintCount; }
    void SetConstraintCount(int count);  // at least 1

    // Forces a layout at the next pass.
    void SetDirty() { Changed(); }
    // Lays out the children in `rect` (this object's rectangle) when something changed; true when it did.
    bool LayOut(const Rect& rect);
    // The size that holds the children's cells with padding; a flexible grid keeps the columns that fit
    // `rect` (this object's rectangle).
    glm::vec2 PreferredSize(const Rect& rect) const;

    // The children the layout places, in order.
    void LayoutChildren(std::vector<GameObject*>& out) const;

private:
    // Columns and rows the children fill.
    glm::ivec2 UsedCells(const Rect& rect, int childCount) const;
    float StartOffset(int axis, float required, const Rect& rect) const;
    void Changed() {
        m_dirty = true;
        UiVersion::Bump();
    }

    Padding m_padding;
    glm::vec2 m_cellSize{100.0f};
    glm::vec2 m_spacing{0.0f};
    GridCorner m_startCorner = GridCorner::UpperLeft;
    GridAxis m_startAxis = GridAxis::Horizontal;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    GridConstraint m_constraint = GridConstraint::Flexible;
    int m_constraintCount = 2;

    bool m_dirty = true;
    glm::vec2 m_lastSize{-1.0f};
    std::vector<uint64_t> m_lastChildren;
    mutable std::vector<GameObject*> m_scratch;
};

}  // namespace engine
