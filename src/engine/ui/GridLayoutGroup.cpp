/*
 * Arranges child rectangles in a grid and computes the size such a grid takes. LayOut and
 * PreferredSize both gather the children with LayoutChildren and count cells with UsedCells, so
 * they follow the same rules. The setters go through Changed, which marks the grid dirty and bumps
 * the UI version; LayOut clears the mark and remembers the size and children it worked with. Both
 * methods refill m_scratch, so its contents last only until the next call of either.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/NameMatch.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Case is ignored, so "UPPERLEFT" works too; an unknown name gives nullopt, which leaves the
// choice of a default to the caller.
std::optional<GridCorner> GridCornerFromName(std::string_view name) {
    return ui_names::Lookup<GridCorner>(name, {{"upperLeft", GridCorner::UpperLeft},
                                               {"upperRight", GridCorner::UpperRight},
                                               {"lowerLeft", GridCorner::LowerLeft},
                                               {"lowerRight", GridCorner::LowerRight}});
}

std::optional<GridAxis> GridAxisFromName(std::string_view name) {
    return ui_names::Lookup<GridAxis>(
        name, {{"horizontal", GridAxis::Horizontal}, {"vertical", GridAxis::Vertical}});
}

std::optional<GridConstraint> GridConstraintFromName(std::string_view name) {
    return ui_names::Lookup<GridConstraint>(name, {{"flexible", GridConstraint::Flexible},
                                                   {"fixedColumnCount", GridConstraint::FixedColumnCount},
                                                   {"fixedRowCount", GridConstraint::FixedRowCount}});
}

void GridLayoutGroup::SetPadding(const Padding& p) {
    m_padding = p;
    Changed();
}
void GridLayoutGroup::SetCellSize(const glm::vec2& size) {
    m_cellSize = size;
    Changed();
}
void GridLayoutGroup::SetSpacing(const glm::vec2& spacing) {
    m_spacing = spacing;
    Changed();
}
void GridLayoutGroup::SetStartCorner(GridCorner corner) {
    m_startCorner = corner;
    Changed();
}
void GridLayoutGroup::SetStartAxis(GridAxis axis) {
    m_startAxis = axis;
    Changed();
}
void GridLayoutGroup::SetChildAlignment(TextAnchor alignment) {
    m_childAlignment = alignment;
    Changed();
}
void GridLayoutGroup::SetConstraint(GridConstraint constraint) {
    m_constraint = constraint;
    Changed();
}
void GridLayoutGroup::SetConstraintCount(int count) {
    // Zero and negative counts become 1, so a fixed grid keeps at least one column or row.
    m_constraintCount = std::max(1, count);
    Changed();
}

void GridLayoutGroup::LayoutChildren(std::vector<GameObject*>& out) const {
    out.clear();
    const GameObject& self = gameObject();
    for (size_t i = 0; i < self.childCount(); ++i) {
        GameObject* child = self.GetChild(i);
        // Destroyed children can still be in the child list, so they are left out here.
        if (!child->activeSelf() || child->IsDestroyed()) continue;
        const RectTransform* rt = RectTransform::Of(*child);
        if (!rt) continue;
        const LayoutElement* element = rt->parts().layoutElement;
        // A disabled LayoutElement has no say: its child is placed like the others.
        if (element && element->enabled() && element->ignoreLayout()) continue;
        out.push_back(child);
    }
}

glm::ivec2 GridLayoutGroup::UsedCells(const Rect& rect, int n) const {
    // Division rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
    auto ceilDiv = [](int a, int b) { return b > 0 ? (a + b - 1) / b : 1; };
    auto fitting = [&](int axis) {
        const float step = m_cellSize[axis] + m_spacing[axis];
        const float inner = rect.size[axis] -
                            (axis == 0 ? m_padding.left + m_padding.right : m_padding.top + m_padding.bottom);
        if (step <= 0.0f) return INT_MAX;
        // There is one gap fewer than there are cells, so one spacing is added before dividing.
        // With 320 inside, cells of 100 and spacing 10, (320 + 10) / 110 gives 3 cells. The 0.001
        // keeps rounding errors from losing a cell that fits exactly.
        return std::max(1, static_cast<int>(std::floor((inner + m_spacing[axis] + 0.001f) / step)));
    };
    int columns = 1;
    int rows = 1;
    switch (m_constraint) {
        case GridConstraint::FixedColumnCount:
            columns = m_constraintCount;
            rows = std::max(1, ceilDiv(n, columns));
            break;
        case GridConstraint::FixedRowCount:
            rows = m_constraintCount;
            columns = std::max(1, ceilDiv(n, rows));
            break;
        case GridConstraint::Flexible:
            columns = fitting(0);
            rows = fitting(1);
            break;
    }
    // At least 1, because std::clamp needs its upper bound not to be below its lower one.
    const int count = std::max(1, n);
    if (m_startAxis == GridAxis::Horizontal) {
        // The block shrinks to the cells in use, so alignment works on what is filled: 2 children
        // with 3 fixed columns give a block of 2 by 1, not 3 by 1.
        const int usedColumns = std::clamp(columns, 1, count);
        return {usedColumns, std::clamp(rows, 1, ceilDiv(count, columns))};
    }
    const int usedRows = std::clamp(rows, 1, count);
    return {std::clamp(columns, 1, ceilDiv(count, rows)), usedRows};
}

// Distance from the rectangle's left or top edge to the block of cells. A block larger than the
// padded space makes the leftover negative; centred, it then sticks out on both sides.
float GridLayoutGroup::StartOffset(int axis, float required, const Rect& rect) const {
    const float padStart = axis == 0 ? m_padding.left : m_padding.top;
    const float padTotal = axis == 0 ? m_padding.left + m_padding.right : m_padding.top + m_padding.bottom;
    const int anchor = static_cast<int>(m_childAlignment);
    // Relies on TextAnchor numbering a 3 by 3 table row by row. Value 5 gives column 2 (fraction
    // 1) and row 1 (fraction 0.5). At width 400, a block of 320 and padding 10 on each side,
    // fraction 1 starts at 10 + 60 = 70 and ends at 390.
    const float fraction = 0.5f * static_cast<float>(axis == 0 ? anchor % 3 : anchor / 3);
    return padStart + (rect.size[axis] - required - padTotal) * fraction;
}

glm::vec2 GridLayoutGroup::PreferredSize(const Rect& rect) const {
    LayoutChildren(m_scratch);
    const int n = static_cast<int>(m_scratch.size());
    const glm::vec2 padding{m_padding.left + m_padding.right, m_padding.top + m_padding.bottom};
    // Without children there are no gaps to count; the formula below would subtract a spacing.
    if (n == 0) return padding;
    const glm::vec2 cells(UsedCells(rect, n));
    // For 3 by 2 cells of 100 with spacing 10, this is 320 by 210 plus the padding.
    return padding + cells * m_cellSize + (cells - 1.0f) * m_spacing;
}

bool GridLayoutGroup::LayOut(const Rect& rect) {
    LayoutChildren(m_scratch);
    // The lengths are compared too, so an added, removed or reordered child shows. Ids are kept
    // instead of pointers, so the old list can be compared after its objects are gone.
    const bool sameChildren =
        std::equal(m_scratch.begin(), m_scratch.end(), m_lastChildren.begin(), m_lastChildren.end(),
                   [](const GameObject* o, uint64_t id) { return o->id() == id; });
    if (!m_dirty && sameChildren && rect.size == m_lastSize) return false;
    // Recorded before the early return for an empty grid, so losing the last child reports one
    // change and then none.
    m_dirty = false;
    m_lastSize = rect.size;
    m_lastChildren.clear();
    for (const GameObject* child : m_scratch)
        m_lastChildren.push_back(child->id());

    const int n = static_cast<int>(m_scratch.size());
    if (n == 0) return true;
    const glm::ivec2 used = UsedCells(rect, n);
    // At least 1, as UsedCells clamps both counts, so the divisions below cannot be by zero.
    const int perLine = m_startAxis == GridAxis::Horizontal ? used.x : used.y;
    const glm::vec2 required = glm::vec2(used) * m_cellSize + (glm::vec2(used) - 1.0f) * m_spacing;
    const glm::vec2 start{StartOffset(0, required.x, rect), StartOffset(1, required.y, rect)};
    const bool fromRight = m_startCorner == GridCorner::UpperRight || m_startCorner == GridCorner::LowerRight;
    const bool fromBottom = m_startCorner == GridCorner::LowerLeft || m_startCorner == GridCorner::LowerRight;

    for (int i = 0; i < n; ++i) {
        // With 3 per line, child 5 goes to column 2, row 1 on a horizontal axis and to column 1,
        // row 2 on a vertical one.
        int column = m_startAxis == GridAxis::Horizontal ? i % perLine : i / perLine;
        int row = m_startAxis == GridAxis::Horizontal ? i / perLine : i % perLine;
        // Mirrors within the used cells, so a part-filled last row has its gap on the left.
        if (fromRight) column = used.x - 1 - column;
        if (fromBottom) row = used.y - 1 - row;
        // Offsets from the rectangle's top-left corner, y downwards.
        const float x = start.x + (m_cellSize.x + m_spacing.x) * static_cast<float>(column);
        const float y = start.y + (m_cellSize.y + m_spacing.y) * static_cast<float>(row);
        RectTransform& child = *RectTransform::Of(*m_scratch[i]);
        // With both anchors on the top-left corner, the size delta is the child's full size.
        child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        child.SetSizeDelta(m_cellSize);
        const glm::vec2 pivot = child.pivot();
        // Moves from the cell's corner to the child's pivot and flips y to point up. A 100 by 100
        // cell at offset (110, 0) with a centred pivot gives (160, -50).
        child.SetAnchoredPosition({x + m_cellSize.x * pivot.x, -(y + m_cellSize.y * (1.0f - pivot.y))});
    }
    return true;
}

}  // namespace engine
