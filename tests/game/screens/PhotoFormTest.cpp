#include "GUI/Screens/PhotoForm.h"
#include "GUI/Screens/PayCheckForm.h"
#include "GUI/UIManager.h"
#include "Render/Image.h"
#include "Scene/RenderTexture.h"
#include "UI/ListView.h"
#include "game/screens/ScreenTestSupport.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// What the snapshot draws: a form registered as the hall.
class HallStandIn : public Form {
public:
    static HallStandIn* create() { return initOrRelease(new HallStandIn()); }

private:
    // The id is what ties this form to setCapturedForm(WINDOW_ID_HALL) in open().
    HallStandIn() : Form(WINDOW_ID_HALL) {}
};

// A host that reports iOS, so sharing and e-mail pass the parents' gate.
class GatedPhotoForm : public PhotoForm {
protected:
    bool asksParentsFirst() const override { return true; }
};

class PhotoFormTest : public ScreenTest {
protected:
    // The folder, the host methods and the hall must be in place before a test opens the screen.
    void SetUp() override {
        ScreenTest::SetUp();
        fs::create_directories(_folder);
        offerFolder(_folder.string() + "/");
        for (const char* method : {"flushCameraEnviroment", "sendEmail"})
            _host->offer(method, "(Ljava/lang/String;)V");
        _host->offer("share", "()V");
        _scene->addChild(HallStandIn::create(), 1);
    }
    void TearDown() override {
        fs::remove_all(_folder);
        ScreenTest::TearDown();
    }
    // Can be called again during a test; the next save then gets the new answer.
    void offerFolder(const std::string& folder) {
        _host->offer("getCaptureImgPath", "()Ljava/lang/String;", HostText(folder));
    }

    // Takes a form fresh from new, not yet initialised, and gives up the creation reference
    // through autorelease(). _photo doesn't own the form, so it mustn't be used once the screen
    // has closed and been released.
    PhotoForm* open(PhotoForm* form = nullptr) {
        _photo = form ? form : new PhotoForm();
        _photo->init();
        _photo->autorelease();
        _photo->setCapturedForm(WINDOW_ID_HALL);
        _photo->show();
        _harness.advance(0.3f);
        return _photo;
    }
    // Directory order is unspecified, so tests use the count, or the entry when there is just one.
    std::vector<fs::path> pictures() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(_folder))
            found.push_back(entry.path());
        return found;
    }
    // The calls made to the host, in order, among those that deliver a picture.
    std::vector<std::string> deliveries() const {
        std::vector<std::string> names;
        for (const auto& call : _host->calls)
            if (call.name == "flushCameraEnviroment" || call.name == "share" || call.name == "sendEmail")
                names.push_back(call.name);
        return names;
    }
    // Covers the frame in which the save is asked for and the writing that follows it.
    void finishSave() { _harness.step(2); }
    // Taps the buttons, in order, all within one frame: a save asked for in a frame is written after
    // that frame, so these presses all fall into one save.
    void tapTogether(const std::vector<const char*>& buttons) {
        // Each press gets its own finger number, so the touches stay separate. They are queued
        // first and handled together by the one step at the end.
        int finger = 0;
        for (const char* button : buttons) {
            const engine::Vec2 at = centreOf(find(button));
            _harness.director()->queueTouch(engine::TouchEventCode::BEGAN, finger, at);
            _harness.director()->queueTouch(engine::TouchEventCode::ENDED, finger, at);
            ++finger;
        }
        _harness.step();
    }
    // Needs an open gate. The form is reached by going two parents up from its content panel, then
    // the item with the right answer is dragged into the box.
    void solveGate() {
        auto* gate = dynamic_cast<PayCheckForm*>(find("Panel_Content")->getParent()->getParent());
        ASSERT_NE(gate, nullptr);
        for (auto* item : findAs<engine::ui::ListView>("ListView_A")->getItems())
            if (item->getTag() == gate->getAnswer()) {
                _harness.touchDown(0, centreOf(item));
                _harness.touchMove(0, centreOf(find("Panel_Num")));
                _harness.touchUp(0, centreOf(find("Panel_Num")));
            }
        // The gate reports success about a second after the right answer, so the waiting action
        // has run when this returns.
        _harness.advance(1.1f);
    }

    fs::path _folder = fs::temp_directory_path() / ("quillop_photos_" + std::to_string(::getpid()));
    PhotoForm* _photo = nullptr;
};

TEST_F(PhotoFormTest, PhotosWritesAJpegOfTheWindowIntoTheHostFolderAndRefreshesTheGallery) {
    open();
    tapNode("Btn_Photos");
    finishSave();
    ASSERT_EQ(pictures().size(), 1u);
    const fs::path file = pictures().front();
    EXPECT_EQ(file.extension(), ".jpg");
    engine::RefPtr<engine::Image> image(engine::Image::create());
    ASSERT_TRUE(image->initWithFile(file.string()));
    EXPECT_EQ(image->getWidth(), 960);
    EXPECT_EQ(image->getHeight(), 640);
    ASSERT_EQ(deliveries(), std::vector<std::string>{"flushCameraEnviroment"});
    // The gallery refresh must be the last call to the host, and its first argument must be the
    // full path of the file just written.
    EXPECT_EQ(std::get<std::string>(_host->calls.back().arguments.at(0)), file.string());
    EXPECT_TRUE(_photo->isSaved());
    EXPECT_FALSE(_photo->isSaving());
}

TEST_F(PhotoFormTest, PhotosAgainAfterTheSaveShowsTheMessageAndSavesNothing) {
    open();
    tapNode("Btn_Photos");
    finishSave();
    // The first save brings up no message, so the one found at the end comes from the second
    // press.
    EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_ALERT_DIALOG), nullptr);
    tapNode("Btn_Photos");
    finishSave();
    EXPECT_EQ(pictures().size(), 1u);
    EXPECT_EQ(deliveries().size(), 1u);
    EXPECT_NE(UIManager::getInstance()->findForm(WINDOW_ID_ALERT_DIALOG), nullptr);
}

// `name` becomes part of the test's name, so it may hold just letters, digits and underscores.
// `saved` is what isSaved() must give after the save.
struct Ordering {
    const char* name;
    std::vector<const char*> buttons; // pressed during one save
    std::vector<std::string> deliveries;
    bool saved;
};

class PhotoFormOrderingTest : public PhotoFormTest, public ::testing::WithParamInterface<Ordering> {};

TEST_P(PhotoFormOrderingTest, RequestsDuringOneSaveFollowTheirFlags) {
    open();
    tapTogether(GetParam().buttons);
    finishSave();
    EXPECT_EQ(deliveries(), GetParam().deliveries);
    EXPECT_EQ(_photo->isSaved(), GetParam().saved);
    // However many buttons were pressed, one save writes one file.
    EXPECT_EQ(pictures().size(), 1u);
}

// Take Share then Photos: the second press withdraws the sharing, so the gallery refresh is the
// sole delivery and the picture counts as saved. With Email then Photos the e-mail still goes out,
// and the picture doesn't count as saved.
INSTANTIATE_TEST_SUITE_P(
    Orderings, PhotoFormOrderingTest,
    ::testing::Values(
        Ordering{"Share", {"Btn_Share"}, {"flushCameraEnviroment", "share"}, false},
        Ordering{"Email", {"Btn_Email"}, {"flushCameraEnviroment", "sendEmail"}, false},
        // Photos clears only the share flag.
        Ordering{"ShareThenPhotos", {"Btn_Share", "Btn_Photos"}, {"flushCameraEnviroment"}, true},
        Ordering{
            "EmailThenPhotos", {"Btn_Email", "Btn_Photos"}, {"flushCameraEnviroment", "sendEmail"}, false},
        Ordering{"ShareTwice", {"Btn_Share", "Btn_Share"}, {"flushCameraEnviroment", "share"}, false}),
    [](const auto& test) { return std::string(test.param.name); });

// A picture already saved doesn't hold back Share, unlike a second press on Photos. The gallery is
// refreshed for both files, and the share call follows the second.
TEST_F(PhotoFormTest, EveryShareWritesThePictureAgain) {
    open();
    tapNode("Btn_Photos");
    finishSave();
    _harness.advance(1.0f); // a new second: a new file name
    tapNode("Btn_Share");
    finishSave();
    EXPECT_EQ(deliveries(),
              (std::vector<std::string>{"flushCameraEnviroment", "flushCameraEnviroment", "share"}));
    EXPECT_EQ(hostCalls("sendEmail"), 0);
}

TEST_F(PhotoFormTest, AHostWithoutAUsableFolderGetsNothingWrittenAndTheScreenGoesOn) {
    for (const char* folder : {"", "relative/pictures/", "/tmp/../etc/"}) {
        SCOPED_TRACE(folder);
        offerFolder(folder);
        // Opened in the first pass and kept, so the same screen has to survive one refused folder
        // after another and still save at the end.
        if (!_photo)
            open();
        tapNode("Btn_Share");
        finishSave();
        EXPECT_FALSE(_photo->isSaving());
        EXPECT_TRUE(deliveries().empty());
        EXPECT_TRUE(_log.contains("no folder for pictures"));
    }
    EXPECT_TRUE(pictures().empty());
    // Given without the closing slash that SetUp() adds; the picture must still land inside the
    // folder.
    offerFolder(_folder.string());
    tapNode("Btn_Photos");
    finishSave();
    EXPECT_EQ(pictures().size(), 1u);
}

TEST_F(PhotoFormTest, BackKeyAndCloseButtonCloseTheScreen) {
    for (bool byKey : {true, false}) {
        // The second pass opens a new screen after the first has closed.
        open();
        if (byKey)
            _harness.pressBack();
        else
            tapNode("Btn_Close");
        _harness.advance(0.4f);
        EXPECT_EQ(find("Img_Capture"), nullptr) << (byKey ? "back key" : "close button");
    }
}

TEST_F(PhotoFormTest, WithTheGateShareWaitsForTheRightAnswer) {
    open(new GatedPhotoForm());
    tapNode("Btn_Share");
    EXPECT_FALSE(_photo->isSaving());
    // The list of numbers belongs to the gate, so finding it shows that the press led there.
    ASSERT_NE(find("ListView_A"), nullptr);
    solveGate();
    finishSave();
    EXPECT_EQ(deliveries(), (std::vector<std::string>{"flushCameraEnviroment", "share"}));
}

TEST_F(PhotoFormTest, AGatePassedAfterTheScreenClosedDoesNotActOnIt) {
    open(new GatedPhotoForm());
    tapNode("Btn_Email");
    // Closes the screen beneath while the gate stays open. The gate's action still comes later and
    // must find that its screen has gone, so no file is written and no call is made.
    _photo->closeForm(nullptr);
    solveGate();
    finishSave();
    EXPECT_EQ(find("Img_Capture"), nullptr);
    EXPECT_TRUE(deliveries().empty());
    EXPECT_TRUE(pictures().empty());
}

} // namespace
