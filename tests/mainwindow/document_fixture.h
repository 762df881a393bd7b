#pragma once
// A fresh program state with a small label built in place, for the
// headless command tests.
#include <gtest/gtest.h>

#include <string>

#include "core/program.h"

namespace pelvanto::test {

class DocumentTest : public ::testing::Test {
  protected:
    void SetUp() override { resetProgram(); }
    void TearDown() override { resetProgram(); }

    // Appends an object on the next layer (sequence number = layer).
    template <class T> T& add(const std::string& name, float x = 10, float y = 10) {
        LabelDocument& d = program().currentDocument;
        T o;
        o.name = name;
        o.layer = o.sequenceNumber = ++d.page.layerCount;
        o.x1 = x;
        o.y1 = y;
        o.x2 = x + 20;
        o.y2 = y + 10;
        objectList<T>(d).push_back(o);
        return objectList<T>(d).back();
    }
    LabelDocument& doc() { return program().currentDocument; }
};

}  // namespace pelvanto::test
