// The game tells a GPU's OpenGL driver from a rasteriser that runs on the CPU by the driver's own name.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/RendererChoice.h"

namespace {

// Runs a table of driver names through the check for CPU rasterisers, and asks the renderer choice
// for a name it cannot know.
struct GlDriverCase {
    const char* name;
    std::string glRenderer;
    bool cpu;
};

class CpuRasteriser : public testing::TestWithParam<GlDriverCase> {};

TEST_P(CpuRasteriser, IsToldByTheDriverName) {
    EXPECT_EQ(engine::IsCpuRasteriser(GetParam().glRenderer), GetParam().cpu);
}

// The AMD name contains "LLVM" and must still count as a GPU, so that word alone cannot decide. An
// empty name counts as CPU. The labels become test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    GlDrivers, CpuRasteriser,
    testing::Values(GlDriverCase{"MesaLlvmpipe", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
                    GlDriverCase{"MesaSoftpipe", "softpipe", true},
                    GlDriverCase{"OldMesaSoftware", "Mesa X11 Software Rasterizer", true},
                    GlDriverCase{"UpperCase", "LLVMPIPE", true},
                    GlDriverCase{"NoOpenGL", "", true},
                    GlDriverCase{"IntelMesa", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                    GlDriverCase{"AmdMesa", "AMD Radeon RX 6600 (navi23, LLVM 15.0.7, DRM 3.49)", false},
                    GlDriverCase{"Nvidia", "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false}),
    [](const testing::TestParamInfo<GlDriverCase>& p) { return std::string(p.param.name); });

TEST(RendererChoiceTest, AnUnknownRendererNameFallsBackToTheGamesOwnChoice) {
    const engine::RendererChoice choice = engine::ChooseRenderer("no-such-renderer");
    // The unknown name must not be passed on as the driver, and the choice must come with a
    // reason.
    EXPECT_NE(choice.driver, "no-such-renderer");
    EXPECT_FALSE(choice.reason.empty());
}

}  // namespace
