/*
 * Checks where a grid places its children and how large it reports itself to be. The fixture
 * builds one panel with a grid; each test changes settings, adds items and calls
 * UiLayout::Update(), which does the placing that the assertions read back. CellCentre computes
 * where a cell should be and CentreOf where an item really is, both in the panel's space, so the
 * two compare directly.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "unit/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// A 400 x 200 panel in the middle of the screen with a grid of 100 x 50 cells, 10 x 5 spacing, and 20 left
// and 10 top padding.
class GridTest : public testing::UiTest {
protected:
    GridTest()
        : panel(Box(MakeCanvas(), "Panel", {0, 0}, {400, 200})), grid(panel.AddComponent<GridLayoutGroup>()) {
        grid.SetCellSize({100, 50});
        grid.SetSpacing({10, 5});
        grid.SetPadding({20, 0, 10, 0});
    }

    // Items start at 1 x 1, so a cell-sized rectangle found after an update can only come from the
    // grid. Item i is also the i-th sibling until a test moves it.
    std::vector<GameObject*> AddItems(int count) {
        std::vector<GameObject*> items;
        for (int i = 0; i < count; ++i)
            items.push_back(&Box(panel, "Item" + std::to_string(i), {0, 0}, {1, 1}));
        return items;
    }

    // Where the centre of a cell lies in the panel's space.
    static glm::vec2 CellCentre(int column, int row) {
        // Starts at the panel's upper-left corner (-200, 100), steps past the padding, then by
        // cell plus spacing and half a cell to the centre. Cell (2, 1) gives x = -200 + 20 + 220 +
        // 50 = 90 and y = 100 - 10 - 55 - 25 = 10. The numbers repeat the constructor's settings,
        // so both must change together.
        return {-200.0f + 20.0f + 110.0f * column + 50.0f, 100.0f - 10.0f - 55.0f * row - 25.0f};
    }

    static glm::vec2 CentreOf(const GameObject& item) {
        const RectTransform& rt = *RectTransform::Of(item);
        // The local position is that of the pivot and the rectangle is relative to the pivot, so
        // adding its centre works for any pivot.
        return glm::vec2(item.transform().localPosition()) + rt.rect().center();
    }

    // Must stay declared before grid: members are initialised in declaration order, and grid is
    // added to this panel.
    GameObject& panel;
    GridLayoutGroup& grid;
};

struct GridCase {
    const char* name;
    GridCorner corner;
    GridAxis axis;
    std::vector<glm::ivec2> cells;  // column and row of each of five items
};
// Names the case in test listings and failure messages.
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

class GridOrder : public GridTest, public ::testing::WithParamInterface<GridCase> {};

// Five items in three columns need two rows, with one cell left over, so the cases also show which
// cell stays empty.
TEST_P(GridOrder, FillsCellsFromTheStartCornerAlongTheStartAxis) {
    const GridCase& c = GetParam();
    grid.SetConstraint(GridConstraint::FixedColumnCount);
    grid.SetConstraintCount(3);
    grid.SetStartCorner(c.corner);
    grid.SetStartAxis(c.axis);
    const auto items = AddItems(5);
    UiLayout::Update();
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(CentreOf(*items[i]), CellCentre(c.cells[i].x, c.cells[i].y)) << "item " << i;
        EXPECT_EQ(RectTransform::Of(*items[i])->rect().size, glm::vec2(100, 50));
    }
}

// Cells are counted from the upper left whatever the start corner is. A lower start corner
// therefore begins in row 1, the last row in use, not at the panel's bottom edge. Starting lower
// right by columns gives (2, 1), (2, 0), (1, 1), (1, 0), (0, 1) and leaves (0, 0) empty.
INSTANTIATE_TEST_SUITE_P(Cases, GridOrder,
                         ::testing::Values(GridCase{"UpperLeftRowByRow",
                                                    GridCorner::UpperLeft,
                                                    GridAxis::Horizontal,
                                                    {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
                                           GridCase{"UpperRightRowByRow",
                                                    GridCorner::UpperRight,
                                                    GridAxis::Horizontal,
                                                    {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}}},
                                           GridCase{"LowerLeftRowByRow",
                                                    GridCorner::LowerLeft,
                                                    GridAxis::Horizontal,
                                                    {{0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}}},
                                           GridCase{"UpperLeftColumnByColumn",
                                                    GridCorner::UpperLeft,
                                                    GridAxis::Vertical,
                                                    {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
                                           GridCase{"LowerRightColumnByColumn",
                                                    GridCorner::LowerRight,
                                                    GridAxis::Vertical,
                                                    {{2, 1}, {2, 0}, {1, 1}, {1, 0}, {0, 1}}}),
                         [](const ::testing::TestParamInfo<GridCase>& caseInfo) {
                             return caseInfo.param.name;
                         });

TEST_F(GridTest, OnlyActiveChildrenThatTakePartAreLaidOutInSiblingOrder) {
    grid.SetConstraint(GridConstraint::FixedColumnCount);
    grid.SetConstraintCount(2);
    const auto items = AddItems(4);
    items[1]->SetActive(false);
    items[2]->AddComponent<LayoutElement>().SetIgnoreLayout(true);
    items[2]->transform().SetLocalPosition({7, 7, 0});
    // The sibling order is now 3, 0, 1, 2. With 1 inactive and 2 ignored, items 3 and 0 share the
    // first row and no gaps are kept for the others.
    items[3]->SetSiblingIndex(0);
    UiLayout::Update();
    EXPECT_EQ(CentreOf(*items[3]), CellCentre(0, 0));
    EXPECT_EQ(CentreOf(*items[0]), CellCentre(1, 0));
    EXPECT_EQ(glm::vec2(items[2]->transform().localPosition()), glm::vec2(7, 7));

    items[1]->SetActive(true);  // joins at its sibling place
    UiLayout::Update();
    EXPECT_EQ(CentreOf(*items[1]), CellCentre(0, 1));
}

TEST_F(GridTest, FlexibleGridsTakeAsManyColumnsAsFitAndAlignTheBlock) {
    // Without padding the free space is the whole panel, so the centred block lies around the
    // origin.
    grid.SetPadding({});
    grid.SetChildAlignment(TextAnchor::MiddleCenter);
    const auto items = AddItems(4);
    UiLayout::Update();
    // 400 wide fits three 100-wide cells with 10 spacing; the 320 x 105 block sits in the middle.
    EXPECT_EQ(CentreOf(*items[0]), glm::vec2(-110, 27.5f));
    // Three cells need 3 * 100 + 2 * 10 = 320, a fourth would need 430. The block's left edge is
    // at -160, so the first centre is at -110 and the third at -110 + 220 = 110.
    EXPECT_EQ(CentreOf(*items[2]), glm::vec2(110, 27.5f));
    EXPECT_EQ(CentreOf(*items[3]), glm::vec2(-110, -27.5f));
}

TEST_F(GridTest, AChildMovedByATweenStaysUntilTheGridChanges) {
    const auto items = AddItems(2);
    UiLayout::Update();
    items[0]->transform().SetLocalPosition({-750, 0, 0});  // a card sliding out
    // Nothing about the grid has changed, so this update must not pull the item back into its
    // cell.
    UiLayout::Update();
    EXPECT_EQ(items[0]->transform().localPosition().x, -750.0f);
    AddItems(1);  // a new card: the grid lays out again
    UiLayout::Update();
    EXPECT_EQ(CentreOf(*items[0]), CellCentre(0, 0));
}

TEST_F(GridTest, AContentSizeFitterGrowsTheObjectToItsRows) {
    grid.SetConstraint(GridConstraint::FixedColumnCount);
    grid.SetConstraintCount(1);
    RectTransform& rt = *RectTransform::Of(panel);
    rt.SetPivot({0.5f, 1.0f});  // grows downwards from its top edge
    panel.AddComponent<ContentSizeFitter>().SetFit(false, true);
    AddItems(6);
    UiLayout::Update();
    // The width stays 400 because only the vertical fit is on. The height is the top padding, six
    // rows and the five gaps between them: 335.
    EXPECT_EQ(rt.rect().size, glm::vec2(400, 10 + 6 * 50 + 5 * 5));
    // The preferred width ignores the panel's 400: left padding plus one column, with no spacing
    // as there is no second column.
    EXPECT_EQ(grid.PreferredSize(rt.rect()), glm::vec2(20 + 100, 335));
}

}  // namespace
}  // namespace engine
