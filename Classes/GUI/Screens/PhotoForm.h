#pragma once

#include "GUI/Form.h"
#include "GUI/LayoutNodes.h"

#include <memory>
#include <string>

namespace engine {
class RenderTexture;
}

// The snapshot screen: one form (the hall) drawn into a window-sized picture with the game logo in
// its top-right corner, shown framed on a board. Photos writes the picture as a JPEG file into the
// folder the host gives and asks the host to refresh its gallery; share and e-mail write it again and
// hand it to the host, behind the parents' gate when the host asks for one. One save runs at a time;
// share and e-mail asked for during a save wait for it. The back key closes the screen.
class PhotoForm : public Form {
public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Capture.csb";
    static constexpr const char* LOGO_FILE = "imgs/common/ui_game_logo.png";
    static constexpr int ALREADY_SAVED_MESSAGE = 22;

    // Construct, init(), autorelease(), setCapturedForm(), show(): the screen is built when it enters.
    PhotoForm();
    ~PhotoForm() override;

    void onEnter() override;
    // Adds the screen to the running scene at z 10.
    void show();
    void closeForm(engine::Ref* object) override;
    void setCapturedForm(WINDOW_ID id) { _capturedForm = id; }

    void saveCapturePicture();

    bool isSaving() const { return !_savePath.empty(); }
    bool isSaved() const { return _saved; }
    engine::RenderTexture* getPicture() const { return _picture; }

protected:
    // Sharing and e-mail pass the parents' gate first when the host reports iOS.
    virtual bool asksParentsFirst() const;

private:
    void createUI();
    void createPicture();
    void onButtonReleased(const std::string& name, void (PhotoForm::*action)());
    void onClose();
    void onShare();
    void onEmail();
    void onPhotos();
    // Sets the flag and saves, at once or once the parents' gate is passed.
    void sendAfterSave(bool PhotoForm::*pending);
    void playClose();
    void onPictureSaved(const std::string& fullPath);
    void showAlreadySaved();
    std::string newPicturePath() const;

    WINDOW_ID _capturedForm = WINDOW_ID_NONE;
    LayoutNodes _layout;
    engine::RenderTexture* _picture = nullptr;
    std::string _savePath;
    bool _sharePending = false;
    bool _emailPending = false;
    bool _saved = false;
    bool _closing = false;
    // Lets the parents' gate tell whether this screen still stands when the gate is passed.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
