/*
 * Builds the menu for one book on the shelf from what the prober last knew of its file. Each
 * action emits a signal with the book's path, and the last-read check sends its new state.
 */
#include "shelfcontextmenu.h"

ShelfContextMenu::ShelfContextMenu(const QString &filePath, const std::optional<FileProber::Facts> &file,
                                   bool lastReadFirst, QWidget *parent)
    : QMenu(parent)
{
    // A file whose mount gave no answer is taken as one not looked at yet: opening it tells why.
    const bool known = file && file->reachable;
    // With no facts, or an unreachable mount, known is false and Open stays enabled.
    const bool present = !known || file->exists;
    QAction *open = addAction(tr("打开"), this, [this, filePath] { emit openChosen(filePath); });
    open->setEnabled(present);
    addAction(tr("从书架移除"), this, [this, filePath] { emit removeChosen(filePath); });
    QAction *folder = addAction(tr("打开所在文件夹"), this, [this, filePath] { emit showInFolderChosen(filePath); });
    // A path starting with ':' is a Qt resource and has no folder on disk to show.
    folder->setEnabled((!known || file->folderExists) && !filePath.startsWith(u':'));
    addSeparator();
    addAction(tr("属性"), this, [this, filePath] { emit propertiesChosen(filePath); });
    addSeparator();
    QAction *lastRead = addAction(tr("最近阅读"));
    lastRead->setCheckable(true);
    lastRead->setChecked(lastReadFirst);
    connect(lastRead, &QAction::toggled, this, &ShelfContextMenu::lastReadFirstToggled);
}
