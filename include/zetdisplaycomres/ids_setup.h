/* Identifiers of the set-up and uninstall programs' resources: shortcut
   names, uninstall messages and the migration dialog. */
#ifndef ZETDISPLAYCOMRES_IDS_SETUP_H
#define ZETDISPLAYCOMRES_IDS_SETUP_H

/* Shortcuts: an even identifier holds the file name (".lnk"), the next odd
   one its description ("Shortcut to " + the name less ".lnk"). */
#define IDS_SHORTCUT_WEB_DOWNLOAD        8
#define IDS_SHORTCUT_WEB_DOWNLOAD_DESC   9
#define IDS_SHORTCUT_SUPPORT_CENTRE      10
#define IDS_SHORTCUT_SUPPORT_CENTRE_DESC 11
#define IDS_SHORTCUT_DISPLAY_PROPS       12
#define IDS_SHORTCUT_DISPLAY_PROPS_DESC  13
#define IDS_SHORTCUT_MINIGL_CONFIG       14
#define IDS_SHORTCUT_MINIGL_CONFIG_DESC  15
#define IDS_SHORTCUT_DISPLAY_RESET       16
#define IDS_SHORTCUT_DISPLAY_RESET_DESC  17
#define IDS_SHORTCUT_DESKTOP_MANAGER     18
#define IDS_SHORTCUT_DESKTOP_MANAGER_DESC 19

/* Uninstall messages; %s as noted. */
#define IDS_SETUP_NEED_BROWSER           20  /* %s: name before "CD" */
#define IDS_UNINSTALL_CONFIRM_DRIVER     21  /* %s: driver name */
#define IDS_UNINSTALL_CONFIRM_TITLE      22
#define IDS_UNINSTALL_REMOVAL_OF         23  /* %s: what is removed */
#define IDS_UNINSTALL_RESTART            24
#define IDS_SHORTCUT_REMOVAL             25  /* 23 + ".lnk" */
#define IDS_SHORTCUT_REMOVAL_DESC        26  /* 23 + "shortcut to" */
#define IDS_UNINSTALL_ENABLE_DRIVER      27
#define IDS_UNINSTALL_IN_PROGRESS        28  /* %s: driver name */

/* Migration from the earlier suite and the suite's own uninstall. */
#define IDS_MIGRATE_OLD_DELETED          9000
#define IDS_UNINSTALL_CONFIRM_SUITE      9001
#define IDS_MIGRATE_CONFIRM_DELETE       9002
#define IDS_UNINSTALL_COMPLETE           9003

/* The migration dialog; its answers are IDOK (Yes) and IDCANCEL (No). */
#define IDD_MIGRATION                    200  /* modal */

#endif
