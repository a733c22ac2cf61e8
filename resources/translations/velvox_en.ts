<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message>
        <source>A box is connected by USB (%1), but this user may not open it: the udev rule is not installed. Install the velvox package, or run
velvox --print-udev-rules | sudo tee /etc/udev/rules.d/70-velvox.rules
then plug the box in again.</source>
        <translation>A box is connected by USB (%1), but this user may not open it: the udev rule is not installed. Install the velvox package, or run
velvox --print-udev-rules | sudo tee /etc/udev/rules.d/70-velvox.rules
then plug the box in again.</translation>
    </message>
    <message>
        <source>A box is connected by USB (%1), but this user may not open it. The udev rule is installed and gives the box to the user at the seat only: log in at this computer&apos;s own screen and keyboard (not over SSH or in a session switched away from), then plug the box in again.</source>
        <translation>A box is connected by USB (%1), but this user may not open it. The udev rule is installed and gives the box to the user at the seat only: log in at this computer&apos;s own screen and keyboard (not over SSH or in a session switched away from), then plug the box in again.</translation>
    </message>
    <message>
        <source>A box is connected by USB (%1), but it cannot be opened: %2. Plug the box in again.</source>
        <translation>A box is connected by USB (%1), but it cannot be opened: %2. Plug the box in again.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>音乐</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>MIC</translation>
    </message>
    <message>
        <source>麦克风1</source>
        <translation>MIC1</translation>
    </message>
    <message>
        <source>麦克风2</source>
        <translation>MIC2</translation>
    </message>
    <message>
        <source>效果</source>
        <translation>Effect</translation>
    </message>
    <message>
        <source>主输出</source>
        <translation>Main output</translation>
    </message>
    <message>
        <source>中置输出</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>超低音输出</source>
        <translation>SUB output</translation>
    </message>
    <message>
        <source>后置输出</source>
        <translation>SUR output</translation>
    </message>
    <message>
        <source>麦克风B</source>
        <translation>MIC B</translation>
    </message>
    <message>
        <source>Device not connected</source>
        <translation>Device not connected</translation>
    </message>
    <message>
        <source>Key locked</source>
        <translation>Key locked</translation>
    </message>
    <message>
        <source>Key unlock</source>
        <translation>Key unlock</translation>
    </message>
    <message>
        <source>Set key lock status failed</source>
        <translation>Set key lock status failed</translation>
    </message>
    <message>
        <source>Set user mode failed</source>
        <translation>Set user mode failed</translation>
    </message>
    <message>
        <source>Enable Key Lock</source>
        <translation>Enable Key Lock</translation>
    </message>
    <message>
        <source>User Mode</source>
        <translation>User Mode</translation>
    </message>
    <message>
        <source>User</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Administrators</source>
        <translation>Administrators</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Change Password</translation>
    </message>
    <message>
        <source>Change Key Password</source>
        <translation>Change Key Password</translation>
    </message>
    <message>
        <source>Change Admin Password</source>
        <translation>Change Admin Password</translation>
    </message>
    <message>
        <source>Volume Limit</source>
        <translation>Volume Limit</translation>
    </message>
    <message>
        <source>NetWork Setting</source>
        <translation>NetWork Setting</translation>
    </message>
    <message>
        <source>Skin</source>
        <translation>Skin</translation>
    </message>
    <message>
        <source>Password of %d numbers</source>
        <translation>Password of %d numbers</translation>
    </message>
    <message>
        <source>Please enter old password</source>
        <translation>Please enter old password</translation>
    </message>
    <message>
        <source>Please enter new password</source>
        <translation>Please enter new password</translation>
    </message>
    <message>
        <source>Confirm password do not match</source>
        <translation>Confirm password do not match</translation>
    </message>
    <message>
        <source>Please enter only numeric characters</source>
        <translation>Please enter only numeric characters</translation>
    </message>
    <message>
        <source>Password has been updated</source>
        <translation>Password has been updated</translation>
    </message>
    <message>
        <source>Old password is incorrect</source>
        <translation>Old password is incorrect</translation>
    </message>
    <message>
        <source>Password is incorrect</source>
        <translation>Password is incorrect</translation>
    </message>
    <message>
        <source>Password change failed, please try again later</source>
        <translation>Password change failed, please try again later</translation>
    </message>
    <message>
        <source>Failed to get device infomation, please try again later</source>
        <translation>Failed to get device infomation, please try again later</translation>
    </message>
    <message>
        <source>Invalid parameter</source>
        <translation>Invalid parameter</translation>
    </message>
    <message>
        <source>Loading,Please wait</source>
        <translation>Loading,Please wait</translation>
    </message>
    <message>
        <source>Recall device mode failed</source>
        <translation>Recall device mode failed</translation>
    </message>
    <message>
        <source>Recall device mode successfully</source>
        <translation>Recall device mode successfully</translation>
    </message>
    <message>
        <source>Insufficient permission, please switch to administrator mode</source>
        <translation>Insufficient permission, please switch to administrator mode</translation>
    </message>
    <message>
        <source>Name cannot be empty</source>
        <translation>Name cannot be empty</translation>
    </message>
    <message>
        <source>Name contains illegal charactors</source>
        <translation>Name contains illegal charactors</translation>
    </message>
    <message>
        <source>Do you want to replace the selected device mode?</source>
        <translation>Do you want to replace the selected device mode?</translation>
    </message>
    <message>
        <source>Recalling,Please wait</source>
        <translation>Recalling,Please wait</translation>
    </message>
    <message>
        <source>Saving,Please wait</source>
        <translation>Saving,Please wait</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>Save failed</translation>
    </message>
    <message>
        <source>Save device mode failed</source>
        <translation>Save device mode failed</translation>
    </message>
    <message>
        <source>Save device mode successfully</source>
        <translation>Save device mode successfully</translation>
    </message>
    <message>
        <source>Communication with device failed,please try again later</source>
        <translation>Communication with device failed,please try again later</translation>
    </message>
    <message>
        <source>Name already exists,whether to replace?</source>
        <translation>Name already exists,whether to replace?</translation>
    </message>
    <message>
        <source>Save pc mode successfully</source>
        <translation>Save pc mode successfully</translation>
    </message>
    <message>
        <source>Can not open file</source>
        <translation>Can not open file</translation>
    </message>
    <message>
        <source>Are you sure to delete seleted item?</source>
        <translation>Are you sure to delete seleted item?</translation>
    </message>
    <message>
        <source>Delete failed, may delete file without permission</source>
        <translation>Delete failed, may delete file without permission</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>messagebox</name>
    <message>
        <source>Abort</source>
        <translation>Abort</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignore</translation>
    </message>
</context>
<context>
    <name>editmenu</name>
    <message>
        <source>cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>select all</source>
        <translation>Select All</translation>
    </message>
</context>
<context>
    <name>main_menu</name>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>中文简体</source>
        <translation>中文简体</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Run on startup</source>
        <translation>Run on startup</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>User Manual</source>
        <translation>User Manual</translation>
    </message>
    <message>
        <source>EQ Text File</source>
        <translation>EQ Text File</translation>
    </message>
    <message>
        <source>Import EQ from text file...</source>
        <translation>Import EQ from text file...</translation>
    </message>
    <message>
        <source>Export EQ to text file...</source>
        <translation>Export EQ to text file...</translation>
    </message>
    <message>
        <source>Compare settings…</source>
        <translation>Compare settings…</translation>
    </message>
    <message>
        <source>History…</source>
        <translation>History…</translation>
    </message>
    <message>
        <source>Open settings file…</source>
        <translation>Open settings file…</translation>
    </message>
    <message>
        <source>New from factory settings</source>
        <translation>New from factory settings</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>Save settings</translation>
    </message>
    <message>
        <source>Save settings as…</source>
        <translation>Save settings as…</translation>
    </message>
    <message>
        <source>Close settings file</source>
        <translation>Close settings file</translation>
    </message>
    <message>
        <source>Venue mode</source>
        <translation>Venue mode</translation>
    </message>
    <message>
        <source>Rooms…</source>
        <translation>Rooms…</translation>
    </message>
    <message>
        <source>Venue mode cannot start: the Wi-Fi port %1 is in use by another program.</source>
        <translation>Venue mode cannot start: the Wi-Fi port %1 is in use by another program.</translation>
    </message>
    <message>
        <source>Venue mode is on: the venue serves every box over Wi-Fi, so the one-box Wi-Fi link is off. Open Rooms to see the boxes, or turn Venue mode off in the main menu to use Wireless.</source>
        <translation>Venue mode is on: the venue serves every box over Wi-Fi, so the one-box Wi-Fi link is off. Open Rooms to see the boxes, or turn Venue mode off in the main menu to use Wireless.</translation>
    </message>
</context>
<context>
    <name>mainWindow</name>
    <message>
        <source>Channel pages</source>
        <translation>Channel pages</translation>
    </message>
    <message>
        <source>Main Menu</source>
        <translation>Main Menu</translation>
    </message>
    <message>
        <source>[HPF]</source>
        <translation>HPF</translation>
    </message>
    <message>
        <source>[LPF]</source>
        <translation>LPF</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Undo %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Redo %1</translation>
    </message>
    <message>
        <source>Band %1</source>
        <translation>Band %1</translation>
    </message>
    <message>
        <source>Volume limit</source>
        <translation>Volume limit</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>Multiplier</source>
        <translation>Multiplier</translation>
    </message>
    <message>
        <source>Polarity</source>
        <translation>Polarity</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>MIC LPF</source>
        <translation>MIC LPF</translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>Mix</translation>
    </message>
    <message>
        <source>Bessel 24dB</source>
        <translation>Bessel 24dB</translation>
    </message>
    <message>
        <source>Butterworth 24dB</source>
        <translation>Butterworth 24dB</translation>
    </message>
    <message>
        <source>Link Riley 24dB</source>
        <translation>Link Riley 24dB</translation>
    </message>
    <message>
        <source>User 12dB</source>
        <translation>User 12dB</translation>
    </message>
    <message>
        <source>User 24dB</source>
        <translation>User 24dB</translation>
    </message>
    <message>
        <source>x1</source>
        <translation>x1</translation>
    </message>
    <message>
        <source>x10</source>
        <translation>x10</translation>
    </message>
    <message>
        <source>x100</source>
        <translation>x100</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>Page position</source>
        <translation>Page position</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>−</source>
        <translation>−</translation>
    </message>
    <message>
        <source>BYPASS</source>
        <translation>BYPASS</translation>
    </message>
    <message>
        <source>Hign Shelf</source>
        <translation>High Shelf</translation>
    </message>
    <message>
        <source>Band Pass</source>
        <translation>Band Pass</translation>
    </message>
    <message>
        <source>Low Shelf</source>
        <translation>Low Shelf</translation>
    </message>
    <message>
        <source>Band %1 gain</source>
        <translation>Band %1 gain</translation>
    </message>
    <message>
        <source>Band %1 gain (dB)</source>
        <translation>Band %1 gain (dB)</translation>
    </message>
    <message>
        <source>Band %1 frequency (Hz)</source>
        <translation>Band %1 frequency (Hz)</translation>
    </message>
    <message>
        <source>Band %1 Q</source>
        <translation>Band %1 Q</translation>
    </message>
    <message>
        <source>Band %1 Q up</source>
        <translation>Band %1 Q up</translation>
    </message>
    <message>
        <source>Band %1 Q down</source>
        <translation>Band %1 Q down</translation>
    </message>
    <message>
        <source>Settings files (*.vxm *.mvlx *.vxsnap)</source>
        <translation>Settings files (*.vxm *.mvlx *.vxsnap)</translation>
    </message>
    <message>
        <source>Open settings file</source>
        <translation>Open settings file</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 cannot be opened: %2</translation>
    </message>
    <message>
        <source>Factory settings</source>
        <translation>Factory settings</translation>
    </message>
    <message>
        <source>A box is connected: disconnect it to work on settings without the box</source>
        <translation>A box is connected: disconnect it to work on settings without the box</translation>
    </message>
    <message>
        <source>The box is busy: try again</source>
        <translation>The box is busy: try again</translation>
    </message>
    <message>
        <source>The settings could not be opened</source>
        <translation>The settings could not be opened</translation>
    </message>
    <message>
        <source>Save settings as</source>
        <translation>Save settings as</translation>
    </message>
    <message>
        <source>Settings file (*.vxm)</source>
        <translation>Settings file (*.vxm)</translation>
    </message>
    <message>
        <source>The box did not take %1 of the settings; the window shows what the box holds.</source>
        <translation>The box did not take %1 of the settings; the window shows what the box holds.</translation>
    </message>
    <message>
        <source>The box holds your settings</source>
        <translation>The box holds your settings</translation>
    </message>
    <message>
        <source>%1 has changes that are not saved. What should happen to them and to the box&apos;s settings?</source>
        <translation>%1 has changes that are not saved. What should happen to them and to the box&apos;s settings?</translation>
    </message>
    <message>
        <source>Send my settings to the box</source>
        <translation>Send my settings to the box</translation>
    </message>
    <message>
        <source>Take the box&apos;s settings</source>
        <translation>Take the box&apos;s settings</translation>
    </message>
    <message>
        <source>Compare first</source>
        <translation>Compare first</translation>
    </message>
    <message>
        <source>Save the changes to %1?</source>
        <translation>Save the changes to %1?</translation>
    </message>
    <message>
        <source>Don&apos;t save</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>Offline: %1</source>
        <translation>Offline: %1</translation>
    </message>
    <message>
        <source>Band %1: %2Hz, %3, Q %4</source>
        <translation>Band %1: %2Hz, %3, Q %4</translation>
    </message>
    <message>
        <source>BYP</source>
        <translation>BYP</translation>
    </message>
    <message>
        <source>PK</source>
        <translation>PK</translation>
    </message>
    <message>
        <source>LS</source>
        <translation>LS</translation>
    </message>
    <message>
        <source>HS</source>
        <translation>HS</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>Gain dB</source>
        <translation>Gain dB</translation>
    </message>
    <message>
        <source>Freq Hz</source>
        <translation>Freq Hz</translation>
    </message>
    <message>
        <source>Wi-Fi · %1</source>
        <translation>Wi-Fi · %1</translation>
    </message>
    <message>
        <source>Wi-Fi · %1 is offline: not connected</source>
        <translation>Wi-Fi · %1 is offline: not connected</translation>
    </message>
    <message>
        <source>Open the Rooms window</source>
        <translation>Open the Rooms window</translation>
    </message>
    <message>
        <source>Wi-Fi · %1: not connected</source>
        <translation>Wi-Fi · %1: not connected</translation>
    </message>
</context>
<context>
    <name>XML_ABOUT</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Velvox</source>
        <translation>Velvox</translation>
    </message>
</context>
<context>
    <name>XML_LOADING</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Connecting,Please wait</source>
        <translation>Connecting,Please wait</translation>
    </message>
</context>
<context>
    <name>XML_WIRELESSCONNECT</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Wireless Connection Operation</source>
        <translation>Wireless Connection Operation</translation>
    </message>
    <message>
        <source>The wireless connection requires the computer and the device to be connected to the same wireless hotspot, and then press and hold the device MODE3 button, it will enter the device search mode, wait a few seconds, the computer APP will prompt to detect the device</source>
        <translation>The wireless connection requires the computer and the device to be connected to the same wireless hotspot, and then press and hold the device MODE3 button, it will enter the device search mode, wait a few seconds, the computer APP will prompt to detect the device</translation>
    </message>
</context>
<context>
    <name>SChromeTabCtrl</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>New tab</source>
        <translation>New tab</translation>
    </message>
</context>
<context>
    <name>SIPAddressCtrl</name>
    <message>
        <source>Address byte %1</source>
        <translation>Address byte %1</translation>
    </message>
</context>
<context>
    <name>WidgetAccessibility</name>
    <message>
        <source>Slider</source>
        <translation>Slider</translation>
    </message>
    <message>
        <source>New tab</source>
        <translation>New tab</translation>
    </message>
    <message>
        <source>Band %1</source>
        <translation>Band %1</translation>
    </message>
    <message>
        <source>x %1, y %2</source>
        <translation>x %1, y %2</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>Working</translation>
    </message>
</context>
<context>
    <name>NyEQ</name>
    <message>
        <source>EQ BYPASS</source>
        <translation>EQ BYPASS</translation>
    </message>
    <message>
        <source>EQ graph</source>
        <translation>EQ graph</translation>
    </message>
    <message>
        <source>[HPF]</source>
        <translation>[HPF]</translation>
    </message>
    <message>
        <source>[LPF]</source>
        <translation>[LPF]</translation>
    </message>
    <message>
        <source>High-pass filter</source>
        <translation>High-pass filter</translation>
    </message>
    <message>
        <source>Low-pass filter</source>
        <translation>Low-pass filter</translation>
    </message>
    <message>
        <source>Band width, left handle</source>
        <translation>Band width, left handle</translation>
    </message>
    <message>
        <source>Band width, right handle</source>
        <translation>Band width, right handle</translation>
    </message>
    <message>
        <source>Band %1: %2Hz, %3dB, Q %4</source>
        <translation>Band %1: %2Hz, %3dB, Q %4</translation>
    </message>
    <message>
        <source>High-pass filter: %1Hz</source>
        <translation>High-pass filter: %1Hz</translation>
    </message>
    <message>
        <source>High-pass filter: off</source>
        <translation>High-pass filter: off</translation>
    </message>
    <message>
        <source>Low-pass filter: %1Hz</source>
        <translation>Low-pass filter: %1Hz</translation>
    </message>
    <message>
        <source>Low-pass filter: off</source>
        <translation>Low-pass filter: off</translation>
    </message>
</context>
<context>
    <name>NyEqGrid</name>
    <message>
        <source>%1dB</source>
        <translation>%1dB</translation>
    </message>
    <message>
        <source>20Hz</source>
        <translation>20Hz</translation>
    </message>
    <message>
        <source>50Hz</source>
        <translation>50Hz</translation>
    </message>
    <message>
        <source>100Hz</source>
        <translation>100Hz</translation>
    </message>
    <message>
        <source>200Hz</source>
        <translation>200Hz</translation>
    </message>
    <message>
        <source>500Hz</source>
        <translation>500Hz</translation>
    </message>
    <message>
        <source>1kHz</source>
        <translation>1kHz</translation>
    </message>
    <message>
        <source>2kHz</source>
        <translation>2kHz</translation>
    </message>
    <message>
        <source>5kHz</source>
        <translation>5kHz</translation>
    </message>
    <message>
        <source>10kHz</source>
        <translation>10kHz</translation>
    </message>
    <message>
        <source>20kHz</source>
        <translation>20kHz</translation>
    </message>
</context>
<context>
    <name>XML_SETNETWORK</name>
    <message>
        <source>NetWork Setting</source>
        <translation>NetWork Setting</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>WIFI AP</source>
        <translation>WIFI AP</translation>
    </message>
    <message>
        <source>WIFI STA</source>
        <translation>WIFI STA</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Setting Password</source>
        <translation>Setting Password</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Loading Wifi data...</source>
        <translation>Loading Wifi data...</translation>
    </message>
    <message>
        <source>Setting Wifi info...</source>
        <translation>Setting Wifi info...</translation>
    </message>
    <message>
        <source>WIFI Status:</source>
        <translation>WIFI Status:</translation>
    </message>
    <message>
        <source>Connecting-</source>
        <translation>Connecting-</translation>
    </message>
    <message>
        <source>Not Connecting</source>
        <translation>Not Connecting</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Connect Wifi</source>
        <translation>Connect Wifi</translation>
    </message>
    <message>
        <source>Set IP</source>
        <translation>Set IP</translation>
    </message>
    <message>
        <source>(Open is Manual,close is Auto)</source>
        <translation>(Open is Manual,close is Auto)</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Please input Wifi name</source>
        <translation>Please input Wifi name</translation>
    </message>
    <message>
        <source>Name contains illegal charactors</source>
        <translation>Name contains illegal charactors</translation>
    </message>
    <message>
        <source>The Wifi name is too long for the box: at most 20 bytes (a Chinese character takes 2)</source>
        <translation>The Wifi name is too long for the box: at most 20 bytes (a Chinese character takes 2)</translation>
    </message>
    <message>
        <source>Please input Wifi password</source>
        <translation>Please input Wifi password</translation>
    </message>
    <message>
        <source>Password contains illegal charactors</source>
        <translation>Password contains illegal charactors</translation>
    </message>
    <message>
        <source>The password is too long for the box: at most 18 characters</source>
        <translation>The password is too long for the box: at most 18 characters</translation>
    </message>
    <message>
        <source>Please input ip addrress</source>
        <translation>Please input ip addrress</translation>
    </message>
    <message>
        <source>Please input target port</source>
        <translation>Please input target port</translation>
    </message>
    <message>
        <source>Set Successed</source>
        <translation>Set Successed</translation>
    </message>
    <message>
        <source>Set Failed</source>
        <translation>Set Failed</translation>
    </message>
    <message>
        <source>Failed to create thread</source>
        <translation>Failed to create thread</translation>
    </message>
</context>
<context>
    <name>XML_EXPLAIN</name>
    <message>
        <source>Detailed Description</source>
        <translation>Detailed Description</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Manual:</source>
        <translation>Manual:</translation>
    </message>
    <message>
        <source>Auto:</source>
        <translation>Auto:</translation>
    </message>
    <message>
        <source>After the mobile phone is connected to WIFI, check the IP address on the &quot;Wireless Connection&quot; button of the APP interface and manually enter the IP address.</source>
        <translation>After the mobile phone is connected to WIFI, check the IP address on the &quot;Wireless Connection&quot; button of the APP interface and manually enter the IP address.</translation>
    </message>
    <message>
        <source>After the module is connected to WIFI, press and hold the MODE3 button to enter the automatic search mode. Wait a few seconds,the APP will prompt to detect the device.</source>
        <translation>After the module is connected to WIFI, press and hold the MODE3 button to enter the automatic search mode. Wait a few seconds,the APP will prompt to detect the device.</translation>
    </message>
</context>
<context>
    <name>XML_LOGIN</name>
    <message>
        <source>Administrator password</source>
        <translation>Administrator password</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Password of 6 numbers</source>
        <translation>Password of 6 numbers</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>XML_CHANGEPWD</name>
    <message>
        <source>Change Password</source>
        <translation>Change Password</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Old Password</source>
        <translation>Old Password</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>New Password</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>Confirm Password</translation>
    </message>
    <message>
        <source>Enter new password again</source>
        <translation>Enter new password again</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>VolumeLimit</name>
    <message>
        <source>Volume Limit</source>
        <translation>Volume Limit</translation>
    </message>
    <message>
        <source>Music Start</source>
        <translation>Music Start</translation>
    </message>
    <message>
        <source>Music Limit</source>
        <translation>Music Limit</translation>
    </message>
    <message>
        <source>MIC Start</source>
        <translation>MIC Start</translation>
    </message>
    <message>
        <source>MIC Limit</source>
        <translation>MIC Limit</translation>
    </message>
    <message>
        <source>Effect Start</source>
        <translation>Effect Start</translation>
    </message>
    <message>
        <source>Effect Limit</source>
        <translation>Effect Limit</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>XML_DEVICEMODE</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Device Mode</source>
        <translation>Device Mode</translation>
    </message>
    <message>
        <source>Loading,Please wait</source>
        <translation>Loading,Please wait</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Recall</source>
        <translation>Recall</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>XML_PCMODE</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>PC Mode</source>
        <translation>PC Mode</translation>
    </message>
    <message>
        <source>Recall</source>
        <translation>Recall</translation>
    </message>
    <message>
        <source>Recalling,Please wait</source>
        <translation>Recalling,Please wait</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>XML_FRFSHOWSETTING</name>
    <message>
        <source>Frequency Response Setting</source>
        <translation>Frequency Response Setting</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Main L CH</source>
        <translation>Main L CH</translation>
    </message>
    <message>
        <source>Main R CH</source>
        <translation>Main R CH</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>SUB output</source>
        <translation>SUB output</translation>
    </message>
    <message>
        <source>SUR output L CH</source>
        <translation>SUR output L CH</translation>
    </message>
    <message>
        <source>SUR output R CH</source>
        <translation>SUR output R CH</translation>
    </message>
    <message>
        <source>Check the box will display on the interface</source>
        <translation>Check the box will display on the interface</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>EqTextImport</name>
    <message>
        <source>EQ PASS is on for this channel: the bands sound once it is off.</source>
        <translation>EQ PASS is on for this channel: the bands sound once it is off.</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>%1 dB</source>
        <translation>%1 dB</translation>
    </message>
    <message>
        <source>%1 dB/oct</source>
        <translation>%1 dB/oct</translation>
    </message>
    <message>
        <source>Dropped filters: %1. Lines not read: %2.</source>
        <translation>Dropped filters: %1. Lines not read: %2.</translation>
    </message>
    <message>
        <source>%1 given twice</source>
        <translation>%1 given twice</translation>
    </message>
    <message>
        <source>%1 of %2 bands used.</source>
        <translation>%1 of %2 bands used.</translation>
    </message>
    <message>
        <source>%1 without a number</source>
        <translation>%1 without a number</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>BYPASS</source>
        <translation>BYPASS</translation>
    </message>
    <message>
        <source>Band %1</source>
        <translation>Band %1</translation>
    </message>
    <message>
        <source>Bands set to BYPASS: %1.</source>
        <translation>Bands set to BYPASS: %1.</translation>
    </message>
    <message>
        <source>Box (after rounding)</source>
        <translation>Box (after rounding)</translation>
    </message>
    <message>
        <source>Box value</source>
        <translation>Box value</translation>
    </message>
    <message>
        <source>Butterworth 12dB</source>
        <translation>Butterworth 12dB</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Dropped: OFF filter</source>
        <translation>Dropped: OFF filter</translation>
    </message>
    <message>
        <source>Dropped: frequency outside the box's range</source>
        <translation>Dropped: frequency outside the box's range</translation>
    </message>
    <message>
        <source>Dropped: more filters than the channel has bands</source>
        <translation>Dropped: more filters than the channel has bands</translation>
    </message>
    <message>
        <source>Dropped: the box has no band of this type</source>
        <translation>Dropped: the box has no band of this type</translation>
    </message>
    <message>
        <source>Dropped: the channel has one filter of this kind</source>
        <translation>Dropped: the channel has one filter of this kind</translation>
    </message>
    <message>
        <source>EQ text (*.txt);;All files (*)</source>
        <translation>EQ text (*.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Echo</source>
        <translation>Echo</translation>
    </message>
    <message>
        <source>Empty slot</source>
        <translation>Empty slot</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Export EQ to text file</source>
        <translation>Export EQ to text file</translation>
    </message>
    <message>
        <source>Export EQ to text file...</source>
        <translation>Export EQ to text file...</translation>
    </message>
    <message>
        <source>File (exact values)</source>
        <translation>File (exact values)</translation>
    </message>
    <message>
        <source>File curve and box curve</source>
        <translation>File curve and box curve</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>Goes to</source>
        <translation>Goes to</translation>
    </message>
    <message>
        <source>HPF</source>
        <translation>HPF</translation>
    </message>
    <message>
        <source>HPF not in the file: left as it is.</source>
        <translation>HPF not in the file: left as it is.</translation>
    </message>
    <message>
        <source>High shelf</source>
        <translation>High shelf</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>Ignored</translation>
    </message>
    <message>
        <source>Ignored (%1)</source>
        <translation>Ignored (%1)</translation>
    </message>
    <message>
        <source>Import EQ from text file</source>
        <translation>Import EQ from text file</translation>
    </message>
    <message>
        <source>Import EQ from text file...</source>
        <translation>Import EQ from text file...</translation>
    </message>
    <message>
        <source>LPF</source>
        <translation>LPF</translation>
    </message>
    <message>
        <source>LPF not in the file: left as it is.</source>
        <translation>LPF not in the file: left as it is.</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Lines of the file</source>
        <translation>Lines of the file</translation>
    </message>
    <message>
        <source>Low shelf</source>
        <translation>Low shelf</translation>
    </message>
    <message>
        <source>MIC A</source>
        <translation>MIC A</translation>
    </message>
    <message>
        <source>MIC B</source>
        <translation>MIC B</translation>
    </message>
    <message>
        <source>Main L</source>
        <translation>Main L</translation>
    </message>
    <message>
        <source>Main R</source>
        <translation>Main R</translation>
    </message>
    <message>
        <source>Music L</source>
        <translation>Music L</translation>
    </message>
    <message>
        <source>Music R</source>
        <translation>Music R</translation>
    </message>
    <message>
        <source>Not read: %1</source>
        <translation>Not read: %1</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Nothing to change: the channel already holds these values.</source>
        <translation>Nothing to change: the channel already holds these values.</translation>
    </message>
    <message>
        <source>OFF: kept as a bypassed band</source>
        <translation>OFF: kept as a bypassed band</translation>
    </message>
    <message>
        <source>ON or OFF missing</source>
        <translation>ON or OFF missing</translation>
    </message>
    <message>
        <source>Peak</source>
        <translation>Peak</translation>
    </message>
    <message>
        <source>Preamp %1 dB is not applied: the box has no preamp.</source>
        <translation>Preamp %1 dB is not applied: the box has no preamp.</translation>
    </message>
    <message>
        <source>Preamp: the box has no place for it</source>
        <translation>Preamp: the box has no place for it</translation>
    </message>
    <message>
        <source>Q %1</source>
        <translation>Q %1</translation>
    </message>
    <message>
        <source>Q, bandwidth or slope out of range: %1</source>
        <translation>Q, bandwidth or slope out of range: %1</translation>
    </message>
    <message>
        <source>Reverb</source>
        <translation>Reverb</translation>
    </message>
    <message>
        <source>SUB</source>
        <translation>SUB</translation>
    </message>
    <message>
        <source>SUR L</source>
        <translation>SUR L</translation>
    </message>
    <message>
        <source>SUR R</source>
        <translation>SUR R</translation>
    </message>
    <message>
        <source>Second section of the 24 dB/oct filter above</source>
        <translation>Second section of the 24 dB/oct filter above</translation>
    </message>
    <message>
        <source>Some bytes are not valid text and are shown as �.</source>
        <translation>Some bytes are not valid text and are shown as �.</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>The file could not be read.</source>
        <translation>The file could not be read.</translation>
    </message>
    <message>
        <source>The file could not be written.</source>
        <translation>The file could not be written.</translation>
    </message>
    <message>
        <source>The file is larger than 64 KiB: nothing was read.</source>
        <translation>The file is larger than 64 KiB: nothing was read.</translation>
    </message>
    <message>
        <source>frequency not above 0</source>
        <translation>frequency not above 0</translation>
    </message>
    <message>
        <source>gain beyond ±100 dB</source>
        <translation>gain beyond ±100 dB</translation>
    </message>
    <message>
        <source>no Fc</source>
        <translation>no Fc</translation>
    </message>
    <message>
        <source>no Gain</source>
        <translation>no Gain</translation>
    </message>
    <message>
        <source>no Q or BW Oct</source>
        <translation>no Q or BW Oct</translation>
    </message>
    <message>
        <source>not a finite number: %1</source>
        <translation>not a finite number: %1</translation>
    </message>
    <message>
        <source>not a number: %1</source>
        <translation>not a number: %1</translation>
    </message>
    <message>
        <source>slope %1 → %2 dB/oct</source>
        <translation>slope %1 → %2 dB/oct</translation>
    </message>
    <message>
        <source>unknown field %1</source>
        <translation>unknown field %1</translation>
    </message>
    <message>
        <source>unknown type %1</source>
        <translation>unknown type %1</translation>
    </message>
</context>
<context>
    <name>XML_COMPARE</name>
    <message>
        <source>The box and this PC are in different scenes: connect again first</source>
        <translation>The box and this PC are in different scenes: connect again first</translation>
    </message>
    <message>
        <source>Compare settings</source>
        <translation>Compare settings</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>A:</source>
        <translation>A:</translation>
    </message>
    <message>
        <source>Source A</source>
        <translation>Source A</translation>
    </message>
    <message>
        <source>B:</source>
        <translation>B:</translation>
    </message>
    <message>
        <source>Source B</source>
        <translation>Source B</translation>
    </message>
    <message>
        <source>Open file…</source>
        <translation>Open file…</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>History</source>
        <translation>History</translation>
    </message>
    <message>
        <source>The box&apos;s settings at each connect: pick one to compare it with the box</source>
        <translation>The box&apos;s settings at each connect: pick one to compare it with the box</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Differences</source>
        <translation>Differences</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Send ticked to box</source>
        <translation>Send ticked to box</translation>
    </message>
    <message>
        <source>Take ticked from box</source>
        <translation>Take ticked from box</translation>
    </message>
    <message>
        <source>The box</source>
        <translation>The box</translation>
    </message>
    <message>
        <source>This PC</source>
        <translation>This PC</translation>
    </message>
    <message>
        <source>Factory settings</source>
        <translation>Factory settings</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Snapshot %1</source>
        <translation>Snapshot %1</translation>
    </message>
    <message>
        <source>Open settings file</source>
        <translation>Open settings file</translation>
    </message>
    <message>
        <source>Settings files (*.vxm *.mvlx)</source>
        <translation>Settings files (*.vxm *.mvlx)</translation>
    </message>
    <message>
        <source>Device not connected</source>
        <translation>Device not connected</translation>
    </message>
    <message>
        <source>The box&apos;s settings could not be read</source>
        <translation>The box&apos;s settings could not be read</translation>
    </message>
    <message>
        <source>The box is busy: try again</source>
        <translation>The box is busy: try again</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 cannot be opened: %2</translation>
    </message>
    <message>
        <source>The snapshot cannot be read</source>
        <translation>The snapshot cannot be read</translation>
    </message>
    <message>
        <source>No differences</source>
        <translation>No differences</translation>
    </message>
    <message>
        <source>%1 differences</source>
        <translation>%1 differences</translation>
    </message>
    <message>
        <source>Band %1 %2</source>
        <translation>Band %1 %2</translation>
    </message>
    <message>
        <source>A volume limit: ticked only on purpose</source>
        <translation>A volume limit: ticked only on purpose</translation>
    </message>
    <message>
        <source>Take ticked into the file</source>
        <translation>Take ticked into the file</translation>
    </message>
    <message>
        <source>Take ticked into this PC</source>
        <translation>Take ticked into this PC</translation>
    </message>
    <message>
        <source>Nothing is ticked</source>
        <translation>Nothing is ticked</translation>
    </message>
    <message>
        <source>The box does not hold this value</source>
        <translation>The box does not hold this value</translation>
    </message>
    <message>
        <source>The box could not be read back: no row is known to have arrived</source>
        <translation>The box could not be read back: no row is known to have arrived</translation>
    </message>
    <message>
        <source>%1 rows sent; the box holds all of them</source>
        <translation>%1 rows sent; the box holds all of them</translation>
    </message>
    <message>
        <source>%1 rows sent; the box refused %2 (marked)</source>
        <translation>%1 rows sent; the box refused %2 (marked)</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>Save failed</translation>
    </message>
    <message>
        <source>%1 rows taken</source>
        <translation>%1 rows taken</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>Both</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Edited band</source>
        <translation>Edited band</translation>
    </message>
    <message>
        <source>Q (shelf)</source>
        <translation>Q (shelf)</translation>
    </message>
    <message>
        <source>Volume Limit</source>
        <translation>Volume Limit</translation>
    </message>
    <message>
        <source>Music Start</source>
        <translation>Music Start</translation>
    </message>
    <message>
        <source>Music Limit</source>
        <translation>Music Limit</translation>
    </message>
    <message>
        <source>MIC Start</source>
        <translation>MIC Start</translation>
    </message>
    <message>
        <source>MIC Limit</source>
        <translation>MIC Limit</translation>
    </message>
    <message>
        <source>Effect Start</source>
        <translation>Effect Start</translation>
    </message>
    <message>
        <source>Effect Limit</source>
        <translation>Effect Limit</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>the file is too large for a mode file</source>
        <translation>the file is too large for a mode file</translation>
    </message>
    <message>
        <source>not a mode file: no version 1 or 2</source>
        <translation>not a mode file: no version 1 or 2</translation>
    </message>
    <message>
        <source>not a mode file: the Sing block is damaged</source>
        <translation>not a mode file: the Sing block is damaged</translation>
    </message>
    <message>
        <source>not a mode file: the Disco block is damaged</source>
        <translation>not a mode file: the Disco block is damaged</translation>
    </message>
    <message>
        <source>not a mode file: the Sing block is too short</source>
        <translation>not a mode file: the Sing block is too short</translation>
    </message>
    <message>
        <source>not a mode file: the Disco block is too short</source>
        <translation>not a mode file: the Disco block is too short</translation>
    </message>
    <message>
        <source>not a mode file</source>
        <translation>not a mode file</translation>
    </message>
</context>
<context>
    <name>XML_ROOMS</name>
    <message>
        <source>Rooms</source>
        <translation>Rooms</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>Room, address or any value</source>
        <translation>Room, address or any value</translation>
    </message>
    <message>
        <source>Room</source>
        <translation>Room</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>State</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Device mode</source>
        <translation>Device mode</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Scene</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>MIC</source>
        <translation>MIC</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effect</translation>
    </message>
    <message>
        <source>Key lock</source>
        <translation>Key lock</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Load a PC-mode file</source>
        <translation>Load a PC-mode file</translation>
    </message>
    <message>
        <source>Recall a device mode</source>
        <translation>Recall a device mode</translation>
    </message>
    <message>
        <source>Lock the keys</source>
        <translation>Lock the keys</translation>
    </message>
    <message>
        <source>Unlock the keys</source>
        <translation>Unlock the keys</translation>
    </message>
    <message>
        <source>Take a snapshot</source>
        <translation>Take a snapshot</translation>
    </message>
    <message>
        <source>Action:</source>
        <translation>Action:</translation>
    </message>
    <message>
        <source>Device mode:</source>
        <translation>Device mode:</translation>
    </message>
    <message>
        <source>Run on selected rooms</source>
        <translation>Run on selected rooms</translation>
    </message>
    <message>
        <source>Run on all online rooms</source>
        <translation>Run on all online rooms</translation>
    </message>
    <message>
        <source>Retry failed</source>
        <translation>Retry failed</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>online</source>
        <translation>online</translation>
    </message>
    <message>
        <source>offline</source>
        <translation>offline</translation>
    </message>
    <message>
        <source>offline (last seen %1)</source>
        <translation>offline (last seen %1)</translation>
    </message>
    <message>
        <source>not read</source>
        <translation>not read</translation>
    </message>
    <message>
        <source>Sing</source>
        <translation>Sing</translation>
    </message>
    <message>
        <source>Disco</source>
        <translation>Disco</translation>
    </message>
    <message>
        <source>locked</source>
        <translation>locked</translation>
    </message>
    <message>
        <source>unlocked</source>
        <translation>unlocked</translation>
    </message>
    <message>
        <source>Select the rooms first, or run on all online rooms.</source>
        <translation>Select the rooms first, or run on all online rooms.</translation>
    </message>
    <message>
        <source>No room is online.</source>
        <translation>No room is online.</translation>
    </message>
    <message>
        <source>PC-mode files (*.vxm *.mvlx)</source>
        <translation>PC-mode files (*.vxm *.mvlx)</translation>
    </message>
    <message>
        <source>%1 is not a PC-mode file.</source>
        <translation>%1 is not a PC-mode file.</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>waiting</translation>
    </message>
    <message>
        <source>in progress</source>
        <translation>in progress</translation>
    </message>
    <message>
        <source>done</source>
        <translation>done</translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation>failed: %1</translation>
    </message>
    <message>
        <source>timed out: %1</source>
        <translation>timed out: %1</translation>
    </message>
    <message>
        <source>offline: %1</source>
        <translation>offline: %1</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <source>%1 waiting</source>
        <translation>%1 waiting</translation>
    </message>
    <message>
        <source>%1 in progress</source>
        <translation>%1 in progress</translation>
    </message>
    <message>
        <source>%1 done</source>
        <translation>%1 done</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 failed</translation>
    </message>
    <message>
        <source>%1 timed out</source>
        <translation>%1 timed out</translation>
    </message>
    <message>
        <source>%1 offline</source>
        <translation>%1 offline</translation>
    </message>
    <message>
        <source>%1 cancelled</source>
        <translation>%1 cancelled</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>opening the link</source>
        <translation>opening the link</translation>
    </message>
    <message>
        <source>reading the settings</source>
        <translation>reading the settings</translation>
    </message>
    <message>
        <source>reading the device modes</source>
        <translation>reading the device modes</translation>
    </message>
    <message>
        <source>writing the settings</source>
        <translation>writing the settings</translation>
    </message>
    <message>
        <source>recalling the device mode</source>
        <translation>recalling the device mode</translation>
    </message>
    <message>
        <source>setting the key lock</source>
        <translation>setting the key lock</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>link closed</source>
        <translation>link closed</translation>
    </message>
    <message>
        <source>timeout</source>
        <translation>timeout</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>refused</translation>
    </message>
    <message>
        <source>bad reply</source>
        <translation>bad reply</translation>
    </message>
    <message>
        <source>version mismatch</source>
        <translation>version mismatch</translation>
    </message>
    <message>
        <source>bad argument</source>
        <translation>bad argument</translation>
    </message>
    <message>
        <source>not connected</source>
        <translation>not connected</translation>
    </message>
    <message>
        <source>the snapshot cannot be kept</source>
        <translation>the snapshot cannot be kept</translation>
    </message>
    <message>
        <source>Set the volume limits</source>
        <translation>Set the volume limits</translation>
    </message>
    <message>
        <source>writing the volume limits</source>
        <translation>writing the volume limits</translation>
    </message>
    <message>
        <source>Tune in the main window</source>
        <translation>Tune in the main window</translation>
    </message>
    <message>
        <source>The main window&apos;s pages, graph and dialogs work on this room&apos;s box (Enter or double-click)</source>
        <translation>The main window&apos;s pages, graph and dialogs work on this room&apos;s box (Enter or double-click)</translation>
    </message>
    <message>
        <source>The main window cannot tune %1 now.</source>
        <translation>The main window cannot tune %1 now.</translation>
    </message>
    <message>
        <source>The main window tunes no room: double-click a room or press Enter on it.</source>
        <translation>The main window tunes no room: double-click a room or press Enter on it.</translation>
    </message>
    <message>
        <source>The main window tunes %1.</source>
        <translation>The main window tunes %1.</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
</context>
</TS>
