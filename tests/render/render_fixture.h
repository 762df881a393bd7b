// Shared test helpers: a fresh program state and a recording surface.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/program.h"
#include "render/curve_path.h"
#include "render/selection_marks.h"
#include "surface/recording_surface.h"

namespace pelvanto {

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProgram();
        resetCurvePath();
        resetSelectionMarkState();
    }
    void TearDown() override { resetProgram(); }

    static std::vector<long long> args(const SurfaceCall& c) { return c.args; }

    RecordingSurface surface{800, 600};
};

}  // namespace pelvanto
