// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Catalogue.h"

#include "BuiltInTitles.h"
#include "CatalogueArchive.h"
#include "FreeElsewhere.h"

#include <QScopeGuard>
#include <algorithm>

Catalogue::Catalogue(ProgramFolder folder)
    : m_folder(std::move(folder)), m_archive(std::make_shared<CatalogueArchive>())
{
}

Catalogue::~Catalogue() = default;

void Catalogue::Reset()
{
    auto fresh = std::make_shared<CatalogueArchive>();
    {
        std::lock_guard locker(m_archiveLock);
        m_archive = std::move(fresh);
    }
    std::lock_guard locker(m_lock);
    m_builtIn = {};
    m_user = {};
    m_userVersion.fetch_add(1, std::memory_order_release);
}

void Catalogue::Load(const QString &cataloguePath)
{
    // Read into a reader and lists of its own: a search that started meanwhile goes on with
    // what it took, and nothing half opened is ever shared.
    auto archive = std::make_shared<CatalogueArchive>();
    BuiltInLists lists;
    const auto publish = qScopeGuard([&] {
        if (archive->IsOpen()) {
            std::lock_guard locker(m_archiveLock);
            m_archive = archive;
        }
        std::lock_guard locker(m_lock);
        m_builtIn = std::move(lists);
    });
    LoadBuiltInTitles(*archive, cataloguePath, lists);
}

std::shared_ptr<CatalogueArchive> Catalogue::Archive() const
{
    std::lock_guard locker(m_archiveLock);
    return m_archive;
}

TitleList Catalogue::BuiltIn(int platform) const
{
    std::lock_guard locker(m_lock);
    return m_builtIn.at(size_t(platform));
}

TitleList Catalogue::User(int platform) const
{
    std::lock_guard locker(m_lock);
    return m_user.at(size_t(platform)).titles;
}

void Catalogue::ListUserTitles(int platform, TitleList &platformList)
{
    UserTitles listed = UserTitles::List(m_folder, platform);
    if (PlatformTable::IsValid(platform))
        MergeUserTitles(platformList, listed.titles, listed.keys);
    std::array<UserTitles, PlatformTable::Count> before;
    {
        std::lock_guard locker(m_lock);
        before = std::exchange(m_user, {});
        if (PlatformTable::IsValid(platform))
            m_user[size_t(platform)] = std::move(listed);
        m_userVersion.fetch_add(1, std::memory_order_release);
    }
    FreeElsewhere(std::move(before));
}

namespace {

// Whether any of lists holds the title of key, and where platform's listing found its file.
bool AnyListHolds(const std::array<UserTitles, PlatformTable::Count> &lists, int platform, const QByteArray &key,
                  QString *listedFile)
{
    bool userTitle = false;
    for (const UserTitles &user : lists)
        if ((userTitle = user.keys.contains(key)))
            break;
    if (userTitle && PlatformTable::IsValid(platform))
        *listedFile = lists[size_t(platform)].files.value(key);
    return userTitle;
}

} // namespace

CheatSource Catalogue::SourceOf(int platform, QByteArrayView title) const
{
    const QByteArray key = FoldTitle(EscapeTitle(title));
    bool userTitle = false;
    QString listedFile;
    {
        std::lock_guard locker(m_lock);
        userTitle = AnyListHolds(m_user, platform, key, &listedFile);
    }
    return CheatSourceOf(m_folder, platform, title, userTitle, listedFile);
}

UserListsSnapshot Catalogue::SnapshotUserLists() const
{
    std::lock_guard locker(m_lock);
    return UserListsSnapshot{m_userVersion.load(std::memory_order_relaxed), m_user};
}

CheatSource UserListsSnapshot::SourceOf(const ProgramFolder &folder, int platform, QByteArrayView title) const
{
    const bool none = std::all_of(user.begin(), user.end(), [](const UserTitles &list) { return list.keys.isEmpty(); });
    if (none)
        return CheatSourceOf(folder, platform, title, false);
    const QByteArray key = FoldTitle(EscapeTitle(title));
    QString listedFile;
    const bool userTitle = AnyListHolds(user, platform, key, &listedFile);
    return CheatSourceOf(folder, platform, title, userTitle, listedFile);
}

QList<bool> Catalogue::UserHolds(const TitleList &titles) const
{
    QList<QByteArray> keys;
    keys.reserve(titles.size());
    for (const QByteArray &title : titles)
        keys.append(FoldTitle(EscapeTitle(title)));
    QList<bool> held(titles.size(), false);
    std::lock_guard locker(m_lock);
    for (qsizetype i = 0; i < keys.size(); ++i)
        for (const UserTitles &user : m_user)
            if ((held[i] = user.keys.contains(keys[i])))
                break;
    return held;
}

PlatformTitles Catalogue::ListPlatform(int platform) const
{
    PlatformTitles lists;
    lists.platform = platform;
    lists.titles = BuiltIn(platform);
    lists.user = UserTitles::List(m_folder, platform);
    MergeUserTitles(lists.titles, lists.user.titles, lists.user.keys);
    return lists;
}

std::shared_ptr<const EveryPlatformTitles> Catalogue::ListEveryPlatform() const
{
    auto lists = std::make_shared<EveryPlatformTitles>();
    for (int k = 0; k < PlatformTable::Count; ++k)
        (*lists)[size_t(k)] = ListPlatform(k);
    return lists;
}
