// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CatalogueFixture.h"
#include "IsolatedSettings.h"
#include "ScriptedPrompts.h"
#include "TempProgramFolder.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <memory>

class QAbstractButton;
class TfrmPel;

// The six flags that make up the editing state.
struct EditFlags
{
    bool add = false;
    bool edit = false;
    bool save = false;
    bool cancel = false;
    bool del = false;
    bool readOnly = true;

    bool operator==(const EditFlags &) const = default;
    QString toString() const;
};
Q_DECLARE_METATYPE(EditFlags)
char *toString(const EditFlags &flags);

// Every file below a folder with its bytes, by path relative to it.
using FileTree = QMap<QString, QByteArray>;
FileTree ReadTree(const QString &folder);

// A real main window over a program folder and a registry of its own, with scripted boxes
// and no donation prompt.
class EditorFixture
{
public:
    EditorFixture();
    ~EditorFixture();

    // Writes the catalogue and opens the window; the caller checks the result.
    bool Open(const CatalogueContent &catalogue);

    TfrmPel *window() const { return m_window.get(); }
    TempProgramFolder &folder() { return m_folder; }
    ScriptedPrompts &prompts() { return m_prompts; }

    // As the drop-down reports a pick by the user.
    void Choose(int platform);
    int RowOf(QByteArrayView title) const;
    // Clicks the title's row; false when it is not listed.
    bool ClickTitle(QByteArrayView title);
    void Click(QAbstractButton *button);
    // Replaces the whole text of the cheat view as a paste would; the view must be editable.
    bool PasteText(const QString &text);
    EditFlags Flags() const;

private:
    IsolatedSettings m_settings;
    TempProgramFolder m_folder;
    ScriptedPrompts m_prompts;
    std::unique_ptr<TfrmPel> m_window;
};

// Takes away the right to change a file or folder for as long as it lives. Permission
// bits do not stop root, so root gets the immutable attribute instead; where neither can
// be had, ok() is false and the caller skips.
class Unwritable
{
public:
    explicit Unwritable(const QString &path);
    ~Unwritable();
    Unwritable(const Unwritable &) = delete;
    Unwritable &operator=(const Unwritable &) = delete;
    bool ok() const { return m_ok; }

private:
    QString m_path;
    bool m_ok = false;
    bool m_immutable = false;
};
