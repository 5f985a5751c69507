// Platform choice, the title lists and the cheat text lookup.
#include "Pel_Main.h"

#include "CheatView.h"
#include "FindBar.h"
#include "TitleListModel.h"
#include "TitleListView.h"
#include "catalogue/CheatSource.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/UserCheatStore.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QComboBox>
#include <QLabel>
#include <QScopeGuard>
#include <QToolButton>

int TfrmPel::SelectedPlatform() const
{
    return CmbCat->currentIndex();
}

QByteArray TfrmPel::SelectedPlatformName() const
{
    return PlatformTable::DisplayName(SelectedPlatform());
}

void TfrmPel::SetCount()
{
    JJ->setText(QStringLiteral("%1 Game(s)").arg(Judul->titles()->Count()));
    PlaceJJ();
}

void TfrmPel::CmbCatChange(QObject *sender)
{
    const bool fromSelector = sender == CmbCat;
    m_findBar->ClearSearchWords();
    Info->Clear();
    {
        TitleListView::ProgramChange change(Judul);
        Judul->titles()->Clear();
    }
    btnAdd->setEnabled(true);
    for (QToolButton *b : {btnDel, btnEdit, btnSave, btnCancel, BitBtn2, BitBtn1})
        b->setEnabled(false);
    if (fromSelector)
        lstSearch.clear();

    Judul->setUpdatesEnabled(false);
    // The list is drawn and counted again in every case.
    const auto redraw = qScopeGuard([this] {
        Judul->setUpdatesEnabled(true);
        SetCount();
    });

    QMutexLocker locker(&SharedTitleLists::Lock());
    SharedTitleLists::ClearUser();
    const int k = SelectedPlatform();
    if (PlatformTable::IsValid(k)) {
        if (fromSelector)
            lstSearch.append(SharedTitleLists::BuiltIn(k));
        TitleList &user = SharedTitleLists::User(k);
        UserCheatStore::ListTitles(m_folder, PlatformTable::ListingFolderName(k), user, &SharedTitleLists::Files(k));
        MergeUserTitles(lstSearch, user);
    }
    locker.unlock();

    if (!chkDS->isChecked() && fromSelector) {
        TitleListView::ProgramChange change(Judul);
        Judul->titles()->SetTitles(lstSearch);
    }
}

void TfrmPel::Button2Click()
{
    if (!chkDS->isChecked()) {
        CmbCatChange(CmbCat);
        return;
    }
    chkDS->setChecked(false);
    const auto restore = qScopeGuard([this] { chkDS->setChecked(true); });
    CmbCatChange(CmbCat);
}

void TfrmPel::JudulClick()
{
    const int i = Judul->SelectedRow();
    BitBtn2->setEnabled(i != -1);
    BitBtn1->setEnabled(i != -1);
    if (i == -1)
        return;

    const QByteArray title = Judul->titles()->TitleAt(i);
    const CheatSource source = ResolveCheatSource(m_folder, title, SelectedPlatform());
    if (source.isUserFile())
        Info->SetLines(UserCheatStore::Read(source.path));
    else
        Info->SetLines(SplitLines(Zip.ReadEntryText(source.entryName)));

    const bool userFileThere = source.isUserFile() && UserCheatStore::IsFile(source.path);
    btnDel->setEnabled(userFileThere);
    btnEdit->setEnabled(btnDel->isEnabled());
    Info->ShowStart();
    ShowSearchHits(title);
}
