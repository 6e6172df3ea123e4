/*
 * Checks that linked GL programs are kept as files, come back only for their own sources, and are
 * built again when a file is spoiled. Tests build through a fresh GLPrograms set and load through
 * _binaries, both on the same folder, so a load can be told from a build. A program number of 0
 * means that nothing was loaded or built. The last test has the renderer set itself up twice and
 * draw with the kept program.
 */
#include "engine/gl/GLTestSupport.h"

#include "Drawing/GLProgramBinaries.h"
#include "Drawing/GLPrograms.h"
#include "Render/GLProgram.h"
#include "Render/ProgramCache.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <filesystem>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Linked programs kept in a folder of the test's own.
class ProgramBinariesTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        if (IsSkipped())
            return;
        GLint formats = 0;
        // A driver that does not know this name raises an error and leaves `formats` at 0, which
        // leads to the skip.
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &formats);
        // Takes that error away, so that the tests' own glGetError checks do not meet it.
        glGetError();
        if (formats <= 0)
            GTEST_SKIP() << "the driver keeps no program binaries";
        _folder =
            fs::temp_directory_path() / ("quillop_programs_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left files, and the tests count on starting
        // with none.
        fs::remove_all(_folder);
        _binaries.setFolder(_folder.string());
    }
    void TearDown() override {
        // The renderer is shared by the whole program, so it must let go of this folder before the
        // folder is removed.
        Renderer::getInstance().setProgramBinaryFolder("");
        fs::remove_all(_folder);
        GLTest::TearDown();
    }

    // The error_code makes a missing folder an empty list instead of an exception. The order of
    // the files is not fixed.
    std::vector<fs::path> keptFiles() const {
        std::vector<fs::path> files;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(_folder, error))
            files.push_back(entry.path());
        return files;
    }
    // A new program set builds the program (from its binary when one is kept) and keeps it.
    unsigned int buildInNewSet(GLProgram& program) {
        // The set is destroyed on return, so callers only compare the number with 0.
        GLPrograms programs;
        programs.setBinaryFolder(_folder.string());
        return programs.prepare(program);
    }
    unsigned int load(GLProgram& program) {
        return _binaries.load(GLProgram::STANDARD_VERTEX, program.getFragmentSource());
    }
    static GLProgram& standard() { return *ProgramCache::getInstance().getStandardProgram(); }
    static GLProgram& alphaTest() { return *ProgramCache::getInstance().getAlphaTestProgram(); }

    fs::path _folder;
    GLProgramBinaries _binaries;
};

TEST_F(ProgramBinariesTest, AProgramLinkedOnceIsKeptAndLoadedOnlyForItsOwnSources) {
    EXPECT_EQ(load(standard()), 0u) << "nothing kept yet";
    ASSERT_NE(buildInNewSet(standard()), 0u);
    ASSERT_EQ(keptFiles().size(), 1u);
    EXPECT_NE(load(standard()), 0u);
    // The alpha test program was never built here, so the one kept file must not be taken for it.
    EXPECT_EQ(load(alphaTest()), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ProgramBinariesTest, AProgramWithoutAFolderKeepsNothing) {
    GLPrograms programs;
    ASSERT_NE(programs.prepare(standard()), 0u);
    EXPECT_TRUE(keptFiles().empty());
}

// Another program's binary under its name, or a binary cut short: not taken, built again, replaced.
TEST_F(ProgramBinariesTest, AWrongOrDamagedFileIsRefusedThenReplaced) {
    ASSERT_NE(buildInNewSet(standard()), 0u);
    // Only one file exists at this point, so the first must be the standard program's.
    const fs::path standardFile = keptFiles().at(0);
    ASSERT_NE(buildInNewSet(alphaTest()), 0u);
    // With two files the listing may come in either order, so the new one is found by comparison.
    const fs::path alphaFile = keptFiles().at(0) == standardFile ? keptFiles().at(1) : keptFiles().at(0);
    const auto wholeSize = fs::file_size(standardFile);
    auto putAlphasBinaryThere = [&] {
        fs::copy_file(alphaFile, standardFile, fs::copy_options::overwrite_existing);
    };
    auto cutItShort = [&] { fs::resize_file(standardFile, wholeSize - 64); };
    // Each round spoils the file, expects a refusal that leaves no GL error, then builds and loads
    // again. The second round thus spoils a file that the first one replaced.
    for (const auto& spoil :
         {std::function<void()>(putAlphasBinaryThere), std::function<void()>(cutItShort)}) {
        spoil();
        EXPECT_EQ(load(standard()), 0u);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        ASSERT_NE(buildInNewSet(standard()), 0u);
        EXPECT_NE(load(standard()), 0u) << "kept again";
    }
}

TEST_F(ProgramBinariesTest, APictureDrawnWithAProgramFromItsBinaryLooksTheSame) {
    Renderer& renderer = Renderer::getInstance();
    renderer.setProgramBinaryFolder(_folder.string());
    addSprite(kRed, {480, 320});
    for (const char* build : {"compiled", "from its binary"}) {
        // Called by hand so that the renderer starts over in both rounds. Otherwise the first
        // could draw with a program made before the folder was set.
        renderer.windowHooks().contextLost();
        renderer.windowHooks().contextCreated();
        drawFrame();
        Vec2 middle = _harness->director()->convertWorldToFramePoint({480, 320});
        EXPECT_EQ(_frame->getPixel(static_cast<int>(middle.x), static_cast<int>(middle.y)), kRed) << build;
        // The first round writes the file, the second must add none.
        EXPECT_EQ(keptFiles().size(), 1u) << build;
    }
}

} // namespace
