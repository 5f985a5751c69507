// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The title search and the content search on the worker thread.
#include "Pel_Main.h"

#include "CheatView.h"
#include "FindBar.h"
#include "SearchAll_Main.h"
#include "TitleListModel.h"
#include "TitleListView.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CheatSource.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/TextCodec.h"
#include "catalogue/TitleList.h"
#include "platform/BackgroundWorker.h"
#include "platform/Prompts.h"
#include "search/ContentSearch.h"
#include "search/EncodedQuery.h"
#include "search/LoweredText.h"
#include "search/Matching.h"
#include "search/QueryMirror.h"
#include "search/SearchResults.h"
#include "widgets/ErrorGuard.h"
#include "widgets/ProgramInfo.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>

QStringList TfrmPel::SearchHitWords(const QString &query, bool byPhrase)
{
    QStringList words;
    for (const QByteArray &needle : MatchedNeedles(TextCodec::Encode(query), byPhrase))
        words.append(TextCodec::Decode(needle));
    return words;
}

QByteArray TfrmPel::SearchText() const
{
    return TextCodec::Encode(txtSearch->text());
}

void TfrmPel::TitleSearch()
{
    // Each title is matched against the query in the encoding it is shown in.
    const EncodedQuery words(SearchText(), EncodedQuery::Rule::AllWords);
    LoweredText lowered;
    TitleList found;
    for (const QByteArray &title : std::as_const(lstSearch))
        if (words.Matches(lowered.Assign(title)))
            found.append(title);
    TitleListView::ProgramChange change(Judul);
    Judul->titles()->Insert(found);
}

void TfrmPel::btnSearchClick()
{
    // Stopping a content search always stops it at once and never throws away what the user
    // typed meanwhile: it neither asks nor empties a view that holds unsaved text.
    const bool aborting = !rbAT->isChecked() && SBL->IsBusy();
    if (!aborting && !ConfirmDiscardShownText())
        return;
    Judul->setUpdatesEnabled(false);
    const auto finish = qScopeGuard([this] {
        Judul->setUpdatesEnabled(true);
        SetCount();
    });
    if (!aborting || !Info->HasUnsavedChanges())
        Info->Clear();
    {
        TitleListView::ProgramChange change(Judul);
        Judul->titles()->Clear();
    }
    m_findBar->ClearSearchWords();

    if (rbAT->isChecked()) {
        // A content search goes on adding what it finds from now on; what it found before
        // this click went with the emptied list.
        if (SBL->IsBusy()) {
            m_found->Discard();
            m_found->Begin();
        }
        TitleSearch();
        return;
    }
    if (SBL->IsBusy()) {
        btnSearch->setText(QStringLiteral("SEARCH"));
        // What was found and is still on its way is dropped with the list.
        m_found->Discard();
        SBL->RequestCancellation();
        return;
    }

    btnSearch->setText(QStringLiteral("ABORT"));
    for (QWidget *w : std::initializer_list<QWidget *>{CmbCat, Button2, Judul, lrcE, lrcR})
        w->setEnabled(false);
    m_searchExact = lrcE->isChecked();
    m_searchPhrase = txtSearch->text();
    m_query->Set(SearchText());
    m_searchArchive = m_catalogue.Archive();
    *m_searchJob = ContentSearchJob{lstSearch,
                                    SelectedPlatform(),
                                    m_folder,
                                    m_searchArchive.get(),
                                    m_query.get(),
                                    m_searchExact,
                                    ContentSearch::DefaultReadAheadThreads(),
                                    {},
                                    &m_catalogue};
    m_found->SetDeliveryInterval(ContentSearch::DefaultDeliveryMilliseconds());
    m_found->Begin();
    SBL->Start();
}

void TfrmPel::SBLWork(BackgroundWorker *worker)
{
    const auto cancelled = [worker] { return worker->TakeCancellation(); };
    ContentSearch(*m_searchJob, cancelled, m_found->sink()).Run();
}

void TfrmPel::SearchFound(const FoundTitles &batch)
{
    // What made these titles match: the phrase for built-in texts in exact mode, else the
    // words of the search box as the search read them. A title's source is the one it was
    // tested from.
    const QStringList words = SearchHitWords(txtSearch->text(), false);
    const QStringList phrase = SearchHitWords(m_searchPhrase, true);
    if (!m_searchExact || !batch.userFile.contains(true)) {
        m_findBar->RememberSearchHits(batch.titles, m_searchExact ? phrase : words);
    } else {
        TitleList builtIn;
        TitleList userFiles;
        for (qsizetype i = 0; i < batch.size(); ++i)
            (batch.userFile[i] ? userFiles : builtIn).append(batch.titles[i]);
        m_findBar->RememberSearchHits(builtIn, phrase);
        m_findBar->RememberSearchHits(userFiles, words);
    }
    TitleListView::ProgramChange change(Judul);
    Judul->titles()->Insert(batch.titles);
}

void TfrmPel::SBLWorkComplete(bool cancelled)
{
    m_searchArchive.reset();
    // The last matches are in the list before the count and the message.
    m_found->Flush();
    btnSearch->setText(QStringLiteral("SEARCH"));
    SetCount();
    Prompts::Current().Message(this, ProgramInfo::Title,
                               cancelled ? QStringLiteral("Searching process ABORTED!")
                                         : QStringLiteral("Searching process Completed!"));
    for (QWidget *w : std::initializer_list<QWidget *>{CmbCat, Button2, Judul, lrcE, lrcR})
        w->setEnabled(true);
}

bool TfrmPel::txtSearchKeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        btnSearchClick();
    else if (key == Qt::Key_Escape)
        txtSearch->clear();
    return false;
}

void TfrmPel::rbATClick(QObject *sender)
{
    // E and R stay off while a search runs, whatever the mode.
    const bool cheatMode = rbLyr->isChecked() && !SBL->IsBusy();
    lrcE->setEnabled(cheatMode);
    lrcR->setEnabled(cheatMode);
    const int tag = sender->property("tag").toInt();
    if (tag == 0)
        SetCueBanner(txtSearch, QStringLiteral("Type Game Title here!"));
    else if (tag == 1)
        SetCueBanner(txtSearch, QStringLiteral("Type Cheat content here!"));
}

void TfrmPel::ShowSearchHits(const QByteArray &title)
{
    m_findBar->ShowSearchHitsOf(title);
}

void TfrmPel::StopSearches()
{
    for (auto &window : m_secondary)
        window->StopSearches();
    if (m_searchAll)
        m_searchAll->StopAndWait();
    if (SBL)
        SBL->StopAndWait();
}

bool TfrmPel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            // The box still gets the key: the handler never swallows it.
            Guarded(this, [&] { txtSearchKeyPress(key); });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
