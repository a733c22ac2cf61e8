<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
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
        <source>Frequency</source>
        <translation>Frequency</translation>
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
        <source>Band %1 Q up</source>
        <translation>Band %1 Q up</translation>
    </message>
    <message>
        <source>Band %1 Q down</source>
        <translation>Band %1 Q down</translation>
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
</TS>
