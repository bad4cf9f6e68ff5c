// Every text the uninstaller shows.
#pragma once

// Title of every message box the uninstaller shows.
constexpr wchar_t kUninstallTitle[] = L"Vyr浏览器卸载程序";
constexpr wchar_t kConfirmText[] =
    L"确定要从这台电脑上卸载Vyr浏览器吗？\n\n将删除Vyr浏览器安装的程序文件和快捷方式；"
    L"您自己放在安装文件夹中的文件会保留。接下来会询问是否同时删除您的浏览数据。";
constexpr wchar_t kRemoveProfileText[] =
    L"是否同时删除您的浏览数据？\n\n浏览数据包括书签、历史记录、保存的密码和设置"
    L"（安装文件夹中的“User Data”文件夹）。\n\n选择“否”将保留这些数据，"
    L"重新安装Vyr浏览器后可以继续使用。";
constexpr wchar_t kRemovedText[] = L"Vyr浏览器已从这台电脑上卸载。";
constexpr wchar_t kBrowserRunningText[] =
    L"Vyr浏览器正在运行，无法卸载。\n\n请先关闭Vyr浏览器，然后重新运行卸载程序。没有删除任何文件。";
// Opens the PartlyRemoved message, followed by the paths left and then kPartlyRemovedAdvice.
constexpr wchar_t kPartlyRemovedText[] =
    L"Vyr浏览器没有完全卸载：以下文件或文件夹无法删除（正在被使用、没有权限或是链接），已保留在原处：";
constexpr wchar_t kPartlyRemovedAdvice[] =
    L"卸载程序、它的快捷方式和已安装程序列表中的项目都已保留。请关闭使用这些文件的程序，然后重新运行卸载程序。";
// A swprintf format whose %u takes the count of paths beyond those listed.
constexpr wchar_t kMoreLeftText[] = L"……以及另外 %u 项";
constexpr wchar_t kNotAnInstallText[] = L"找不到Vyr浏览器的安装文件夹，卸载程序不在安装位置。没有删除任何文件。";
constexpr wchar_t kNotRegisteredText[] =
    L"这个卸载程序不属于这台电脑上登记的Vyr浏览器安装：它所在的文件夹不是已安装程序列表中登记的安装位置。"
    L"没有删除任何文件。";
constexpr wchar_t kCopyNotStartedText[] = L"无法启动卸载：不能在临时文件夹中准备卸载程序。没有删除任何文件。";
