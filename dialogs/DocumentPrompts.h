// DocumentPrompts: the document's questions as message boxes and file dialogs.
#pragma once

#include "document/IDocumentPrompts.h"

// Each override shows a message box or a common file dialog. Both file dialogs preselect the
// second filter pair, and the save dialog starts in the given path's folder or, with no path, in
// the documents folder.
class DocumentPrompts : public IDocumentPrompts {
public:
    int AskSaveChanges(const EString& question) override;
    bool ChooseOpenPath(const EString& filter, EString& path) override;
    bool ChooseSavePath(const EString& defaultExtension, const EString& filter, EString& path) override;
    void ShowError(const EString& text) override;
    void ShowNotice(const EString& text) override;
    void WaitShowingProgress(const EString& what, HANDLE done) override;
};
