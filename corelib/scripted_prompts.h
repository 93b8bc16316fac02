// For tests: a window's prompts answered from a script, with what they were
// asked kept. Header-only; the Qt-free tests of the windows' logic and the
// forms' offscreen tests share it.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "corelib/prompts.h"

class TScriptedPrompts : public TWindowPrompts {
public:
    struct FileAnswer {
        bool ok;
        std::string fileName;
    };
    struct Asked {
        std::string title;
        int filterIndex;
        bool save;
        std::string fileName;    // what the dialog showed at first
        std::string initialDir;  // where it started without a file
    };
    // The next file answer; with none left the dialog is cancelled.
    bool Execute(TFileDialog& dialog, bool save) override {
        asked.push_back(
            {dialog.title, dialog.filterIndex, save, dialog.fileName, dialog.initialDir});
        if (files.empty()) return false;
        FileAnswer a = files.front();
        files.pop_front();
        if (a.ok) dialog.fileName = a.fileName;
        return a.ok;
    }
    // The next input answer; with none left the box is cancelled.
    bool InputQuery(const str& caption, const str& prompt, str& text) override {
        queries.push_back(caption + "/" + prompt);
        if (inputs.empty()) return false;
        auto [ok, answer] = inputs.front();
        inputs.pop_front();
        if (ok) text = answer;
        return ok;
    }
    void ShowError(const TUiText& message) override { errors.push_back(message.Plain()); }
    // The next answer; with none left the run is discarded.
    TSaveChoice AskSaveChanges(const TUiText& question) override {
        saveQuestions.push_back(question.Plain());
        if (saveChoices.empty()) return TSaveChoice::Discard;
        TSaveChoice c = saveChoices.front();
        saveChoices.pop_front();
        return c;
    }
    // The next answer; with none left the answer is no.
    bool Confirm(const TUiText& question) override {
        confirmQuestions.push_back(question.Plain());
        if (confirms.empty()) return false;
        bool yes = confirms.front();
        confirms.pop_front();
        return yes;
    }

    bool Closing() const override { return closing; }

    std::deque<FileAnswer> files;
    std::deque<std::pair<bool, std::string>> inputs;
    std::vector<Asked> asked;
    std::deque<TSaveChoice> saveChoices;
    std::deque<bool> confirms;
    bool closing = false;
    // What was asked and shown, as Plain() texts.
    std::vector<std::string> queries, errors, saveQuestions, confirmQuestions;
};
