// How a process becomes a sprite, against a hand-made host context and
// collections: the xgraph choice at its sector edges, the lookup's reasons
// in the order scripts see them, the fields an entry takes and the renderer.
#include <gtest/gtest.h>
#include <stdint.h>

#include <vector>

#include "process_sprite.h"
#include "trv/process_locals.h"

namespace {

constexpr int32_t kTable = 10; // data offset of the xgraph table
constexpr int32_t kLocals = 1; // data offset of the process's locals

// All 400 ints start at zero; mem and mem_bytes view the same storage, and the zeroed block table
// has no live entry.
struct Sprite : ::testing::Test {
    std::vector<int32_t> memory = std::vector<int32_t>(400, 0);
    dynamic_block blocks[DYNAMIC_BLOCK_COUNT] = {};
    host_context hc = {};

    void SetUp() override
    {
        hc.mem = memory.data();
        hc.mem_bytes = (uint8_t*)memory.data();
        hc.data_size = (int32_t)memory.size() - 1;
        hc.dynamic_blocks = blocks;
    }
    // An xgraph table of n codes: code k is k + 1, negated where mirrored.
    void put_table(int32_t at, int32_t n, std::vector<int32_t> mirrored = {})
    {
        // The first int holds the count; the loop stops at the end of the vector, so a table
        // placed near the end is cut short rather than written out of bounds.
        memory[at] = n;
        for (int32_t k = 0; k < n && at + 1 + k < (int32_t)memory.size(); ++k)
            memory[at + 1 + k] = k + 1;
        // Negates the chosen codes, e.g. mirrored {3} with four codes turns code 4 into -4.
        for (int32_t k : mirrored)
            memory[at + 1 + k] = -memory[at + 1 + k];
    }
    int32_t* locals() { return &memory[kLocals]; }
};

TEST_F(Sprite, XgraphPicksTheCodeWhoseSectorHoldsTheDirection)
{
    struct xgraph_case {
        int32_t count, direction, turn, code; // code 0: the table is refused
    };
    // Each sector is turn / count wide and centred on a multiple of that width: with 4 codes and
    // 360000, 44999 still gives code 1 and 45000 gives code 2. With 8 codes and 4096, 1024 + 256 =
    // 1280, and 1280 / 512 = 2, which gives code 3.
    const xgraph_case cases[] = {
        {8, 359000, 360000, 1}, // index 8 reaches n: code 1
        {4, 44999, 360000, 1},    {4, 45000, 360000, 2},  {4, 100000, 360000, 2},
        {4, 314999, 360000, 4},   {4, 315000, 360000, 1}, {1, 200000, 360000, 1},
        {8, 1024, 4096, 3},       {8, 3072, 4096, 7}, // mode 7: its view index in a turn of 4096
        {256, 359999, 360000, 1}, {0, 0, 360000, 0},      {257, 0, 360000, 0},
    };
    for (const xgraph_case& c : cases) {
        put_table(kTable, c.count);
        xgraph_choice choice = {-7, true};
        const bool read = read_xgraph(&hc, kTable, c.direction, c.turn, &choice);
        EXPECT_EQ(read, c.code != 0) << c.count << " codes, direction " << c.direction;
        if (read) {
            EXPECT_EQ(choice.graph, c.code) << c.count << " codes, direction " << c.direction;
        }
    }
    // A table whose codes run past script memory is refused too.
    const int32_t last = (int32_t)memory.size() - 3;
    put_table(last, 8);
    xgraph_choice choice;
    EXPECT_FALSE(read_xgraph(&hc, last, 0, SPRITE_FULL_TURN, &choice));
}

TEST_F(Sprite, NegativeCodeMirrorsAndTheMostNegativeStaysRefusable)
{
    // Direction 180000 with two codes lands on index 1, whose negated code -2 yields graph 2
    // mirrored; index 0 holds INT32_MIN, which has no positive negation and so comes back
    // unchanged.
    put_table(kTable, 2, {1});
    memory[kTable + 1] = INT32_MIN;
    xgraph_choice choice;
    ASSERT_TRUE(read_xgraph(&hc, kTable, 180000, SPRITE_FULL_TURN, &choice));
    EXPECT_EQ(choice.graph, 2);
    EXPECT_TRUE(choice.mirrored);
    EXPECT_EQ(xgraph_flags(0x7E, &choice), 0x7F);
    ASSERT_TRUE(read_xgraph(&hc, kTable, 0, SPRITE_FULL_TURN, &choice));
    EXPECT_EQ(choice.graph, INT32_MIN); // no graph code is negative, so the lookup refuses it
    EXPECT_TRUE(choice.mirrored);
}

TEST_F(Sprite, ScreenChoiceWritesTheWrappedAngleGraphAndMirrorBack)
{
    int32_t* l = locals();
    put_table(kTable, 4, {3});
    l[LOCAL_XGRAPH] = kTable;
    // -90000 wraps to 270000, which is sector index 3 of 4; code -4 gives graph 4 and sets bit 0
    // of the flags, turning 0x2 into 0x3. Then 720010 wraps to 10, which gives code 1 and clears
    // the bit again.
    l[LOCAL_ANGLE] = -90000;
    l[LOCAL_FLAGS] = 0x2;
    l[LOCAL_GRAPH] = 99;
    ASSERT_TRUE(choose_process_xgraph(&hc, l));
    EXPECT_EQ(l[LOCAL_ANGLE], 270000);
    EXPECT_EQ(l[LOCAL_GRAPH], 4);
    EXPECT_EQ(l[LOCAL_FLAGS], 0x3);
    l[LOCAL_ANGLE] = 720000 + 10;
    ASSERT_TRUE(choose_process_xgraph(&hc, l));
    EXPECT_EQ(l[LOCAL_ANGLE], 10);
    EXPECT_EQ(l[LOCAL_GRAPH], 1);
    EXPECT_EQ(l[LOCAL_FLAGS], 0x2);

    // A refused table changes no local.
    memory[kTable] = 257;
    l[LOCAL_ANGLE] = -5;
    EXPECT_FALSE(choose_process_xgraph(&hc, l));
    EXPECT_EQ(l[LOCAL_ANGLE], -5);
    EXPECT_EQ(l[LOCAL_GRAPH], 1);
    EXPECT_EQ(l[LOCAL_FLAGS], 0x2);
}

// Two collections: 0 with a capacity of 1256, 1 holding graph 5 alone; 2
// has no slots, 3 holds nothing, 4 is not in use (its slot getter refuses).
graphic shown = {};
graphic_slot slots0[1256] = {};
graphic_slot slots1[1000] = {};
graphic_slot slots3[1000] = {};
fpg_record records[5] = {{1, 0, slots0}, {1, 1, slots1}, {1, 1, nullptr}, {1, 0, slots3}, {0, 1, slots1}};

fpg_record* fake_get_fpg(int32_t file)
{
    // Only files 0 to 4 exist; any other number gets null.
    return file >= 0 && file < 5 ? &records[file] : nullptr;
}

graphic_slot* fake_get_slot(int32_t file, int32_t graph)
{
    fpg_record* r = fake_get_fpg(file);
    // Gives a slot only for an in-use record that has slots and does no range check on graph, so
    // the out-of-range cases depend on the lookup refusing them first.
    return r && r->in_use && r->slots ? &r->slots[graph] : nullptr;
}

TEST(SpriteLookup, ReasonsComeInTheOrderScriptsSeeThem)
{
    slots1[5] = {5, 5, "", "", &shown};
    // A slot whose first field is 0 counts as empty even though it has a graphic.
    slots1[6] = {0, 6, "", "", &shown}; // emptied code: not drawn
    slots0[1255] = {1255, 1255, "", "", &shown};
    const sprite_collections c = {5, 1256, fake_get_fpg, fake_get_slot};
    struct lookup_case {
        int32_t file, graph;
        sprite_lookup expected;
    };
    const lookup_case cases[] = {
        {-1, 5, SPRITE_BAD_FILE},    {5, 5, SPRITE_BAD_FILE}, {1, 0, SPRITE_BAD_GRAPH}, {1, 1000, SPRITE_BAD_GRAPH},
        {0, 1256, SPRITE_BAD_GRAPH}, {2, 5, SPRITE_NO_SLOTS}, {3, 5, SPRITE_EMPTY},     {1, 7, SPRITE_EMPTY},
        {1, 6, SPRITE_EMPTY},        {4, 5, SPRITE_EMPTY},    {1, 5, SPRITE_FOUND},     {0, 1255, SPRITE_EMPTY},
    };
    for (const lookup_case& k : cases) {
        // g starts non-null so each failing case shows that the lookup clears it.
        graphic* g = &shown;
        EXPECT_EQ(find_sprite_graphic(&c, k.file, k.graph, &g), k.expected) << k.file << ", " << k.graph;
        EXPECT_EQ(g, k.expected == SPRITE_FOUND ? &shown : nullptr) << k.file << ", " << k.graph;
    }
    // Collection 0 counts its graphics like any other.
    records[0].map_count = 1;
    graphic* g = nullptr;
    EXPECT_EQ(find_sprite_graphic(&c, 0, 1255, &g), SPRITE_FOUND);
    records[0].map_count = 0;
}

// Only the addresses of these stubs are compared, so each just needs to be a distinct function.
int32_t draw_put(graphic*, blit_entry*)
{
    return 1;
}
int32_t draw_scaled(graphic*, blit_entry*)
{
    return 2;
}
int32_t draw_rotated(graphic*, blit_entry*)
{
    return 3;
}
int32_t draw_rotated_scaled(graphic*, blit_entry*)
{
    return 4;
}

TEST_F(Sprite, EntryTakesTheLocalsAndItsRenderer)
{
    int32_t* l = locals();
    const int32_t values[][2] = {
        {LOCAL_FILE, 1},         {LOCAL_GRAPH, 5},    {LOCAL_XGRAPH, 0},      {LOCAL_X, -15},       {LOCAL_Y, 27},
        {LOCAL_Z, -3},           {LOCAL_ANGLE, 9000}, {LOCAL_SIZE, 100},      {LOCAL_SIZE_X, 100},  {LOCAL_SIZE_Y, 100},
        {LOCAL_FLAGS, 9},        {LOCAL_REGION, 2},   {LOCAL_RESOLUTION, 10}, {LOCAL_FXMODE, 1001}, {LOCAL_FXCOLOR, 77},
        {LOCAL_FXINTENSITY, 60}, {LOCAL_ALPHA, 128},  {LOCAL_VISIBLE, 1}};
    for (const auto& v : values)
        l[v[0]] = v[1];
    blit_entry e = {};
    // Preset so the test shows that fill_sprite_entry overwrites the clip box.
    e.clip_x0 = 40;
    fill_sprite_entry(&e, 77, l, &shown);
    EXPECT_EQ(e.x, -1); // -15 / 10, truncated toward zero
    EXPECT_EQ(e.y, 2);
    EXPECT_EQ(e.z, -3);
    EXPECT_EQ(e.process_id, 77);
    EXPECT_EQ(e.box_x0, -1);
    EXPECT_EQ(e.clip_x0, -1);
    EXPECT_EQ(e.region, 2);
    EXPECT_EQ(e.flags, 9);
    EXPECT_EQ(e.fxmode, 1001);
    EXPECT_EQ(e.fxcolor, 77);
    EXPECT_EQ(e.fxintensity, 60);
    EXPECT_EQ(e.alpha, 128);
    EXPECT_EQ(e.source, &shown);

    graphics_device_table d = {};
    d.blit_put = draw_put;
    d.blit_scaled = draw_scaled;
    d.blit_rotated = draw_rotated;
    d.blit_rotated_scaled = draw_rotated_scaled;
    struct renderer_case {
        int32_t angle, xgraph, size, size_x, size_y;
        blit_renderer expected;
    };
    // An angle of 0 with every size at 100 puts the graphic as is; any size other than 100 scales
    // it; a nonzero angle rotates it. A nonzero xgraph makes the angle count for nothing, so 9000
    // with xgraph 10 still puts or scales.
    const renderer_case cases[] = {
        {0, 0, 100, 100, 100, draw_put},
        {0, 0, 100, 50, 100, draw_scaled},
        {0, 0, 200, 100, 100, draw_scaled},
        {9000, 0, 100, 100, 100, draw_rotated},
        {9000, 0, 100, 100, 101, draw_rotated_scaled},
        {9000, 10, 100, 100, 100, draw_put},
        {9000, 10, 120, 100, 100, draw_scaled},
    };
    for (const renderer_case& c : cases) {
        e.angle = c.angle;
        e.xgraph = c.xgraph;
        e.size = c.size;
        e.size_x = c.size_x;
        e.size_y = c.size_y;
        EXPECT_EQ(process_renderer(&d, &e), c.expected) << c.angle << " " << c.xgraph << " " << c.size;
    }
}

} // namespace
