/*
 * Checks the win lines drawn over the grid: their colours, the path of their segments and when
 * they are visible. The tests read the displays straight from the layer, where a display's place
 * in the list is its line's number. Showing a line adds to those already visible, and only hiding
 * them all clears the layer.
 */
#include <vector>

#include "GridProviderTestSupport.h"

namespace {

using gridprovidertest::GridProviderTest;

// Level 1's grid: five reels 150 wide and 10 apart (x from 0 to 790), three rows of 150 (row 0
// centred at y 375, row 2 at 75); ten win lines in "Default".
class WinlineLayerTest : public GridProviderTest {
protected:
    WinlineLayerTest() { build(); }
    WinlineLayer& layer() const { return *provider->getWinlineLayer(); }
    std::vector<bool> visibility() const {
        std::vector<bool> shown;
        for (const WinlineDisplay* display : layer().getWinlineDisplays()) shown.push_back(display->isVisible());
        return shown;
    }
};

TEST_F(WinlineLayerTest, TheSevenColoursRepeatFromTheEighthLine) {
    const std::vector<engine::Color4F> expected = {
        {1, 0, 0, 1}, {0, 1, 0, 1},    {0, 0, 1, 1},           {1, 1, 0, 1}, {1, 0, 1, 1},
        {1, 0.5f, 0, 1}, {0.65f, 0.65f, 0.65f, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    const std::vector<WinlineDisplay*>& displays = layer().getWinlineDisplays();
    ASSERT_EQ(displays.size(), expected.size());
    for (size_t line = 0; line < displays.size(); ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(displays[line]->getColor(), expected[line]);
        EXPECT_EQ(displays[line]->getParent(), &layer());
        for (const engine::DrawNode::Primitive& segment : displays[line]->getPrimitives()) {
            EXPECT_EQ(segment.color, expected[line]);
        }
    }
}

TEST_F(WinlineLayerTest, AVLineRunsFromTheLeftEdgeThroughItsCellsToTheRightEdge) {
    const WinlineDisplay* v = layer().getWinlineDisplays()[3];  // rows 0, 1, 2, 1, 0
    // Cell centres lie at x = 75 + 160 * reel and y = 375 - 150 * row, so reel 2 in row 2 gives
    // (395, 75). Five cells need four joining segments, and a level one at each end reaches x = 0
    // and x = 790.
    const std::vector<std::pair<engine::Vec2, engine::Vec2>> expected = {
        {{0, 375}, {75, 375}},    {{75, 375}, {235, 225}},  {{235, 225}, {395, 75}},
        {{395, 75}, {555, 225}}, {{555, 225}, {715, 375}}, {{715, 375}, {790, 375}}};
    const std::vector<engine::DrawNode::Primitive>& segments = v->getPrimitives();
    ASSERT_EQ(segments.size(), expected.size());
    for (size_t i = 0; i < segments.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(segments[i].kind, engine::DrawNode::Primitive::Kind::Segment);
        ASSERT_EQ(segments[i].points.size(), 2u);
        EXPECT_FLOAT_EQ(segments[i].points[0].x, expected[i].first.x);
        EXPECT_FLOAT_EQ(segments[i].points[0].y, expected[i].first.y);
        EXPECT_FLOAT_EQ(segments[i].points[1].x, expected[i].second.x);
        EXPECT_FLOAT_EQ(segments[i].points[1].y, expected[i].second.y);
        EXPECT_FLOAT_EQ(segments[i].radius, 5.0f);
    }
}

TEST_F(WinlineLayerTest, LinesAreHiddenUntilShownAndAWinWithoutALineShowsNone) {
    EXPECT_EQ(visibility(), std::vector<bool>(10, false));
    layer().displayWinline(-1);
    EXPECT_EQ(visibility(), std::vector<bool>(10, false));
    layer().displayWinline(8);
    layer().displayAllWinlinesOfWin({1, -1, 3, 1});
    EXPECT_EQ(visibility(), (std::vector<bool>{false, true, false, true, false, false, false, false, true, false}));
    layer().hideAllWinlines();
    EXPECT_EQ(visibility(), std::vector<bool>(10, false));
}

}  // namespace
