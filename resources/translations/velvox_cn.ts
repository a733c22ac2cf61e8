<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message>
        <source>A box is connected by USB (%1), but this user may not open it: the udev rule is not installed. Install the velvox package, or run
velvox --print-udev-rules | sudo tee /etc/udev/rules.d/70-velvox.rules
then plug the box in again.</source>
        <translation>已通过 USB 连接设备（%1），但当前用户无权打开它：未安装 udev 规则。请安装 velvox 软件包，或运行
velvox --print-udev-rules | sudo tee /etc/udev/rules.d/70-velvox.rules
然后重新插入设备。</translation>
    </message>
    <message>
        <source>A box is connected by USB (%1), but this user may not open it. The udev rule is installed and gives the box to the user at the seat only: log in at this computer&apos;s own screen and keyboard (not over SSH or in a session switched away from), then plug the box in again.</source>
        <translation>已通过 USB 连接设备（%1），但当前用户无权打开它。udev 规则已安装，但它只把设备交给坐在这台电脑前的用户：请在这台电脑自己的屏幕和键盘上登录（不要通过 SSH，也不要使用已切换到后台的会话），然后重新插入设备。</translation>
    </message>
    <message>
        <source>A box is connected by USB (%1), but it cannot be opened: %2. Plug the box in again.</source>
        <translation>已通过 USB 连接设备（%1），但无法打开它：%2。请重新插入设备。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>System Setting</source>
        <translation>系统设置</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Skin</source>
        <translation>皮肤</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Light Blue</source>
        <translation>浅蓝</translation>
    </message>
    <message>
        <source>Light Red</source>
        <translation>浅红</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>红色</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>灰色</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>粉色</translation>
    </message>
    <message>
        <source>Purple Red</source>
        <translation>紫红</translation>
    </message>
    <message>
        <source>Light Purple</source>
        <translation>浅紫</translation>
    </message>
    <message>
        <source>Purple Grey</source>
        <translation>紫灰</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>橙色</translation>
    </message>
    <message>
        <source>Golden</source>
        <translation>金色</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>黑色</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>音乐</translation>
    </message>
    <message>
        <source>MIC</source>
        <translation>麦克风</translation>
    </message>
    <message>
        <source>MIC A</source>
        <translation>麦克风A</translation>
    </message>
    <message>
        <source>MIC B</source>
        <translation>麦克风B</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>效果</translation>
    </message>
    <message>
        <source>Main output</source>
        <translation>主输出</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>中置输出</translation>
    </message>
    <message>
        <source>SUB output</source>
        <translation>超低音输出</translation>
    </message>
    <message>
        <source>SUR output</source>
        <translation>后置输出</translation>
    </message>
    <message>
        <source>Music L CH</source>
        <translation>音乐左声道</translation>
    </message>
    <message>
        <source>Music R CH</source>
        <translation>音乐右声道</translation>
    </message>
    <message>
        <source>Effect Echo</source>
        <translation>效果回声</translation>
    </message>
    <message>
        <source>Effect Reverb</source>
        <translation>效果混响</translation>
    </message>
    <message>
        <source>Main L CH</source>
        <translation>主输出左声道</translation>
    </message>
    <message>
        <source>Main R CH</source>
        <translation>主输出右声道</translation>
    </message>
    <message>
        <source>SUR output L CH</source>
        <translation>后置输出左声道</translation>
    </message>
    <message>
        <source>SUR output R CH</source>
        <translation>后置输出右声道</translation>
    </message>
    <message>
        <source>Frequency Response Setting</source>
        <translation>频响曲线设置</translation>
    </message>
    <message>
        <source>FRF Setting</source>
        <translation>频响设置</translation>
    </message>
    <message>
        <source>Check the box will display on the interface</source>
        <translation>勾选后将在界面上显示</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开</translation>
    </message>
    <message>
        <source>Device not connected</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>Set user mode failed</source>
        <translation>设置用户模式失败</translation>
    </message>
    <message>
        <source>Velvox</source>
        <translation>Sonvela</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>输入</translation>
    </message>
    <message>
        <source>Device Mode</source>
        <translation>设备模式</translation>
    </message>
    <message>
        <source>PC Mode</source>
        <translation>电脑模式</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Modify Name</source>
        <translation>修改名称</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Recall</source>
        <translation>调用</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Save Current</source>
        <translation>保存当前</translation>
    </message>
    <message>
        <source>Import Effect</source>
        <translation>导入效果</translation>
    </message>
    <message>
        <source>Export Effect</source>
        <translation>导出效果</translation>
    </message>
    <message>
        <source>User Mode</source>
        <translation>用户模式</translation>
    </message>
    <message>
        <source>User</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>Administrators</source>
        <translation>管理员</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>修改密码</translation>
    </message>
    <message>
        <source>Old Password</source>
        <translation>旧密码</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>新密码</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>确认密码</translation>
    </message>
    <message>
        <source>Password of 6 numbers</source>
        <translation>6位数字密码</translation>
    </message>
    <message>
        <source>Password of %d numbers</source>
        <translation>%d位数字密码</translation>
    </message>
    <message>
        <source>Enter new password again</source>
        <translation>请再次输入新密码</translation>
    </message>
    <message>
        <source>Communication with device failed,please try again later</source>
        <translation>与设备通信失败，请稍后再试</translation>
    </message>
    <message>
        <source>Set Successed</source>
        <translation>设置成功</translation>
    </message>
    <message>
        <source>Set Failed</source>
        <translation>设置失败</translation>
    </message>
    <message>
        <source>Administrator password</source>
        <translation>管理员密码</translation>
    </message>
    <message>
        <source>Please enter old password</source>
        <translation>请输入旧密码</translation>
    </message>
    <message>
        <source>Please enter new password</source>
        <translation>请输入新密码</translation>
    </message>
    <message>
        <source>Confirm password do not match</source>
        <translation>两次输入的密码不一致</translation>
    </message>
    <message>
        <source>Please enter only numeric characters</source>
        <translation>只能输入数字</translation>
    </message>
    <message>
        <source>Password has been updated</source>
        <translation>密码已更新</translation>
    </message>
    <message>
        <source>Old password is incorrect</source>
        <translation>旧密码不正确</translation>
    </message>
    <message>
        <source>Password is incorrect</source>
        <translation>密码不正确</translation>
    </message>
    <message>
        <source>Failed to change password , please try again later</source>
        <translation>修改密码失败，请稍后再试</translation>
    </message>
    <message>
        <source>Failed to get device infomation, please try again later</source>
        <translation>获取设备信息失败，请稍后再试</translation>
    </message>
    <message>
        <source>Invalid parameter</source>
        <translation>参数无效</translation>
    </message>
    <message>
        <source>Delete failed, may delete file without permission</source>
        <translation>删除失败，可能没有删除文件的权限</translation>
    </message>
    <message>
        <source>Save successfully</source>
        <translation>保存成功</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>保存失败</translation>
    </message>
    <message>
        <source>Can not open file</source>
        <translation>无法打开文件</translation>
    </message>
    <message>
        <source>Save pc mode successfully</source>
        <translation>电脑模式保存成功</translation>
    </message>
    <message>
        <source>Save device mode successfully</source>
        <translation>设备模式保存成功</translation>
    </message>
    <message>
        <source>Save device mode failed</source>
        <translation>设备模式保存失败</translation>
    </message>
    <message>
        <source>Recall device mode successfully</source>
        <translation>设备模式调用成功</translation>
    </message>
    <message>
        <source>Recall device mode failed</source>
        <translation>设备模式调用失败</translation>
    </message>
    <message>
        <source>Insufficient permission, please switch to administrator mode</source>
        <translation>权限不足，请切换到管理员模式</translation>
    </message>
    <message>
        <source>Name cannot be empty</source>
        <translation>名称不能为空</translation>
    </message>
    <message>
        <source>Name already exists</source>
        <translation>名称已存在</translation>
    </message>
    <message>
        <source>Name already exists,whether to replace?</source>
        <translation>名称已存在，是否替换？</translation>
    </message>
    <message>
        <source>Name contains illegal charactors</source>
        <translation>名称包含非法字符</translation>
    </message>
    <message>
        <source>Password contains illegal charactors</source>
        <translation>密码包含非法字符</translation>
    </message>
    <message>
        <source>Do you want to replace the selected device mode?</source>
        <translation>是否替换所选的设备模式？</translation>
    </message>
    <message>
        <source>Enable Key Lock</source>
        <translation>启用按键锁</translation>
    </message>
    <message>
        <source>Key locked</source>
        <translation>按键已锁定</translation>
    </message>
    <message>
        <source>Key unlock</source>
        <translation>按键已解锁</translation>
    </message>
    <message>
        <source>Set key lock status failed</source>
        <translation>设置按键锁状态失败</translation>
    </message>
    <message>
        <source>Change Key Password</source>
        <translation>修改按键密码</translation>
    </message>
    <message>
        <source>Change Admin Password</source>
        <translation>修改管理员密码</translation>
    </message>
    <message>
        <source>VLX effect file</source>
        <translation>VLX效果文件</translation>
    </message>
    <message>
        <source>Failed to import effect from file</source>
        <translation>从文件导入效果失败</translation>
    </message>
    <message>
        <source>Failed to export effect to file</source>
        <translation>导出效果到文件失败</translation>
    </message>
    <message>
        <source>Are you sure to delete seleted item?</source>
        <translation>确定要删除所选项吗？</translation>
    </message>
    <message>
        <source>h</source>
        <translation>时</translation>
    </message>
    <message>
        <source>n</source>
        <translation>分</translation>
    </message>
    <message>
        <source>SPDIF</source>
        <translation>SPDIF</translation>
    </message>
    <message>
        <source>Connect SPDIF</source>
        <translation>SPDIF已连接</translation>
    </message>
    <message>
        <source>Disonnect SPDIF</source>
        <translation>SPDIF未连接</translation>
    </message>
    <message>
        <source>Volume Limit</source>
        <translation>音量限制</translation>
    </message>
    <message>
        <source>Multi Freq</source>
        <translation>多频段</translation>
    </message>
    <message>
        <source>Bypass</source>
        <translation>旁通</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Mic</source>
        <translation>麦克风</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>SetLogo</source>
        <translation>设置标志</translation>
    </message>
    <message>
        <source>Setting image by cilck</source>
        <translation>点击设置图片</translation>
    </message>
    <message>
        <source>Add local iamge file</source>
        <translation>添加本地图片文件</translation>
    </message>
    <message>
        <source>NetWork Setting</source>
        <translation>网络设置</translation>
    </message>
    <message>
        <source>WIFI AP</source>
        <translation>WIFI 热点</translation>
    </message>
    <message>
        <source>WIFI STA</source>
        <translation>WIFI 客户端</translation>
    </message>
    <message>
        <source>Setting Password</source>
        <translation>设置密码</translation>
    </message>
    <message>
        <source>Set IP</source>
        <translation>设置IP</translation>
    </message>
    <message>
        <source>Loading Wifi data...</source>
        <translation>正在加载WIFI数据...</translation>
    </message>
    <message>
        <source>Setting Wifi info...</source>
        <translation>正在设置WIFI信息...</translation>
    </message>
    <message>
        <source>WIFI Status:</source>
        <translation>WIFI状态：</translation>
    </message>
    <message>
        <source>Connecting-</source>
        <translation>正在连接-</translation>
    </message>
    <message>
        <source>WIFI Password</source>
        <translation>WIFI密码</translation>
    </message>
    <message>
        <source>WIFI Pwd</source>
        <translation>WIFI密码</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Not Connecting</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>Please input Wifi name</source>
        <translation>请输入WIFI名称</translation>
    </message>
    <message>
        <source>Please input Wifi password</source>
        <translation>请输入WIFI密码</translation>
    </message>
    <message>
        <source>Please input ip addrress</source>
        <translation>请输入IP地址</translation>
    </message>
    <message>
        <source>Please input target port</source>
        <translation>请输入目标端口</translation>
    </message>
    <message>
        <source>Connect Wifi</source>
        <translation>连接WIFI</translation>
    </message>
    <message>
        <source>Detailed Description</source>
        <translation>详细说明</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>说明</translation>
    </message>
    <message>
        <source>Auto:</source>
        <translation>自动：</translation>
    </message>
    <message>
        <source>Manual:</source>
        <translation>手动：</translation>
    </message>
    <message>
        <source>After the mobile phone is connected to WIFI, check the IP address on the &quot;Wireless Connection&quot; button of the APP interface and manually enter the IP address.</source>
        <translation>手机连接WIFI后，在APP界面的“无线连接”按钮上查看IP地址，然后手动输入该IP地址。</translation>
    </message>
    <message>
        <source>After the module is connected to WIFI, press and hold the MODE3 button to enter the automatic search mode. Wait a few seconds,the APP will prompt to detect the device.</source>
        <translation>模块连接WIFI后，长按MODE3键进入自动搜索模式。稍等几秒，APP将提示检测到设备。</translation>
    </message>
    <message>
        <source>(Open is Manual,close is Auto)</source>
        <translation>（打开为手动，关闭为自动）</translation>
    </message>
    <message>
        <source>Connect Success</source>
        <translation>连接成功</translation>
    </message>
    <message>
        <source>Connect Fail</source>
        <translation>连接失败</translation>
    </message>
    <message>
        <source>Connect Fail,Device version does not match the current software version</source>
        <translation>连接失败，设备版本与当前软件版本不匹配</translation>
    </message>
    <message>
        <source>Device Disconnenct</source>
        <translation>设备已断开</translation>
    </message>
    <message>
        <source>Disconnencted</source>
        <translation>已断开</translation>
    </message>
    <message>
        <source>Device Detected，Whether to connect?</source>
        <translation>检测到设备，是否连接？</translation>
    </message>
    <message>
        <source>Scanning Device</source>
        <translation>正在搜索设备</translation>
    </message>
    <message>
        <source>Loading,Please wait</source>
        <translation>正在加载，请稍候</translation>
    </message>
    <message>
        <source>Saving,Please wait</source>
        <translation>正在保存，请稍候</translation>
    </message>
    <message>
        <source>Recalling,Please wait</source>
        <translation>正在调用，请稍候</translation>
    </message>
    <message>
        <source>Connecting,Please wait</source>
        <translation>正在连接，请稍候</translation>
    </message>
    <message>
        <source>Disconnecting,Please wait</source>
        <translation>正在断开，请稍候</translation>
    </message>
    <message>
        <source>The wireless connection requires the computer and the device to be connected to the same wireless hotspot, and then press and hold the device MODE3 button, it will enter the device search mode, wait a few seconds, the computer APP will prompt to detect the device</source>
        <translation>无线连接需要电脑和设备连接到同一个无线热点，然后长按设备的MODE3键进入设备搜索模式，稍等几秒，电脑APP将提示检测到设备</translation>
    </message>
    <message>
        <source>Wireless Connection Operation</source>
        <translation>无线连接操作</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Wireless</source>
        <translation>无线</translation>
    </message>
    <message>
        <source>Password change failed, please try again later</source>
        <translation>修改密码失败，请稍后再试</translation>
    </message>
</context>
<context>
    <name>messagebox</name>
    <message>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>prompt</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>VolumeLimit</name>
    <message>
        <source>Volume Limit</source>
        <translation>音量限制</translation>
    </message>
    <message>
        <source>Music Start</source>
        <translation>音乐开机音量</translation>
    </message>
    <message>
        <source>Music Limit</source>
        <translation>音乐限制音量</translation>
    </message>
    <message>
        <source>MIC Start</source>
        <translation>麦克风开机音量</translation>
    </message>
    <message>
        <source>MIC Limit</source>
        <translation>麦克风限制音量</translation>
    </message>
    <message>
        <source>Effect Start</source>
        <translation>效果开机音量</translation>
    </message>
    <message>
        <source>Effect Limit</source>
        <translation>效果限制音量</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>editmenu</name>
    <message>
        <source>cut</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>select all</source>
        <translation>全选</translation>
    </message>
</context>
<context>
    <name>main_menu</name>
    <message>
        <source>Language</source>
        <translation>语言</translation>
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
        <translation>显示</translation>
    </message>
    <message>
        <source>Run on startup</source>
        <translation>开机启动</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>User Manual</source>
        <translation>用户手册</translation>
    </message>
    <message>
        <source>EQ Text File</source>
        <translation>EQ 文本文件</translation>
    </message>
    <message>
        <source>Import EQ from text file...</source>
        <translation>从文本文件导入 EQ...</translation>
    </message>
    <message>
        <source>Export EQ to text file...</source>
        <translation>导出 EQ 到文本文件...</translation>
    </message>
    <message>
        <source>Compare settings…</source>
        <translation>比较设置…</translation>
    </message>
    <message>
        <source>History…</source>
        <translation>历史记录…</translation>
    </message>
    <message>
        <source>Open settings file…</source>
        <translation>打开设置文件…</translation>
    </message>
    <message>
        <source>New from factory settings</source>
        <translation>以出厂设置新建</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>保存设置</translation>
    </message>
    <message>
        <source>Save settings as…</source>
        <translation>设置另存为…</translation>
    </message>
    <message>
        <source>Close settings file</source>
        <translation>关闭设置文件</translation>
    </message>
    <message>
        <source>Venue mode</source>
        <translation>场所模式</translation>
    </message>
    <message>
        <source>Rooms…</source>
        <translation>房间…</translation>
    </message>
    <message>
        <source>Venue mode cannot start: the Wi-Fi port %1 is in use by another program.</source>
        <translation>无法启动场所模式：Wi-Fi 端口 %1 已被其他程序占用。</translation>
    </message>
    <message>
        <source>Venue mode is on: the venue serves every box over Wi-Fi, so the one-box Wi-Fi link is off. Open Rooms to see the boxes, or turn Venue mode off in the main menu to use Wireless.</source>
        <translation>场所模式已开启：场所通过 Wi-Fi 同时服务所有设备，因此单台设备的 Wi-Fi 连接已关闭。请打开“房间”查看各设备，或在主菜单中关闭场所模式后再使用无线连接。</translation>
    </message>
</context>
<context>
    <name>mainWindow</name>
    <message>
        <source>Channel pages</source>
        <translation>通道页</translation>
    </message>
    <message>
        <source>Main Menu</source>
        <translation>主菜单</translation>
    </message>
    <message>
        <source>Band Pass</source>
        <translation>带通</translation>
    </message>
    <message>
        <source>Low Shelf</source>
        <translation>低架</translation>
    </message>
    <message>
        <source>Hign Shelf</source>
        <translation>高架</translation>
    </message>
    <message>
        <source>Music:</source>
        <translation>音乐：</translation>
    </message>
    <message>
        <source>MIC:</source>
        <translation>麦克风：</translation>
    </message>
    <message>
        <source>Effect:</source>
        <translation>效果：</translation>
    </message>
    <message>
        <source>Gain:</source>
        <translation>增益：</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>类型：</translation>
    </message>
    <message>
        <source>Freq:</source>
        <translation>频率：</translation>
    </message>
    <message>
        <source>　 Q:</source>
        <translation>　 Q：</translation>
    </message>
    <message>
        <source>Audio Input</source>
        <translation>音频输入</translation>
    </message>
    <message>
        <source>Source Input:</source>
        <translation>输入源：</translation>
    </message>
    <message>
        <source>3(Bluetooth)</source>
        <translation>3（蓝牙）</translation>
    </message>
    <message>
        <source>4(Digital)</source>
        <translation>4（数字）</translation>
    </message>
    <message>
        <source>Input Gain:</source>
        <translation>输入增益：</translation>
    </message>
    <message>
        <source>Music HPF</source>
        <translation>音乐高通</translation>
    </message>
    <message>
        <source>Music LPF</source>
        <translation>音乐低通</translation>
    </message>
    <message>
        <source>Slop</source>
        <translation>斜率</translation>
    </message>
    <message>
        <source>MIC FBE</source>
        <translation>麦克风反馈抑制</translation>
    </message>
    <message>
        <source>FBE</source>
        <translation>反馈抑制</translation>
    </message>
    <message>
        <source>MIC HPF</source>
        <translation>麦克风高通</translation>
    </message>
    <message>
        <source>FBE_HPF</source>
        <translation>反馈抑制高通</translation>
    </message>
    <message>
        <source>Compressor</source>
        <translation>压限器</translation>
    </message>
    <message>
        <source>Noise(Expander)</source>
        <translation>噪声门（扩展器）</translation>
    </message>
    <message>
        <source>Limit Level</source>
        <translation>限幅电平</translation>
    </message>
    <message>
        <source>Attack Time</source>
        <translation>启动时间</translation>
    </message>
    <message>
        <source>Release Time</source>
        <translation>释放时间</translation>
    </message>
    <message>
        <source>Limit Ratio</source>
        <translation>压缩比</translation>
    </message>
    <message>
        <source>Echo</source>
        <translation>回声</translation>
    </message>
    <message>
        <source>ECHO Level</source>
        <translation>回声电平</translation>
    </message>
    <message>
        <source>ECHO Direct</source>
        <translation>回声直达声</translation>
    </message>
    <message>
        <source>ECHO HPF</source>
        <translation>回声高通</translation>
    </message>
    <message>
        <source>ECHO LPF</source>
        <translation>回声低通</translation>
    </message>
    <message>
        <source>ECHO PRE Delay</source>
        <translation>回声预延时</translation>
    </message>
    <message>
        <source>ECHO Delay</source>
        <translation>回声延时</translation>
    </message>
    <message>
        <source>LPH</source>
        <translation>LPH</translation>
    </message>
    <message>
        <source>ECHO Repeat</source>
        <translation>回声重复</translation>
    </message>
    <message>
        <source>ECHO R PRE Delay</source>
        <translation>回声右预延时</translation>
    </message>
    <message>
        <source>ECHO R CH Delay</source>
        <translation>回声右声道延时</translation>
    </message>
    <message>
        <source>Reverb</source>
        <translation>混响</translation>
    </message>
    <message>
        <source>Reverb Level</source>
        <translation>混响电平</translation>
    </message>
    <message>
        <source>Reverb Direct</source>
        <translation>混响直达声</translation>
    </message>
    <message>
        <source>Reverb HPF</source>
        <translation>混响高通</translation>
    </message>
    <message>
        <source>Reverb LPF</source>
        <translation>混响低通</translation>
    </message>
    <message>
        <source>Reverb PER Delay</source>
        <translation>混响预延时</translation>
    </message>
    <message>
        <source>Reverb Time</source>
        <translation>混响时间</translation>
    </message>
    <message>
        <source>Music Level</source>
        <translation>音乐电平</translation>
    </message>
    <message>
        <source>Direct Level</source>
        <translation>直达声电平</translation>
    </message>
    <message>
        <source>L CH Delay</source>
        <translation>左声道延时</translation>
    </message>
    <message>
        <source>R CH Delay</source>
        <translation>右声道延时</translation>
    </message>
    <message>
        <source>L CH</source>
        <translation>左声道</translation>
    </message>
    <message>
        <source>R CH</source>
        <translation>右声道</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>静音</translation>
    </message>
    <message>
        <source>Music Gain</source>
        <translation>音乐增益</translation>
    </message>
    <message>
        <source>Direct Gain</source>
        <translation>直达声增益</translation>
    </message>
    <message>
        <source>ECHO Gain</source>
        <translation>回声增益</translation>
    </message>
    <message>
        <source>Reverb Gain</source>
        <translation>混响增益</translation>
    </message>
    <message>
        <source>HPF</source>
        <translation>高通</translation>
    </message>
    <message>
        <source>LPF</source>
        <translation>低通</translation>
    </message>
    <message>
        <source>HPF&amp;&amp;LPF</source>
        <translation>高通&amp;&amp;低通</translation>
    </message>
    <message>
        <source>[HPF]</source>
        <translation>[高通]</translation>
    </message>
    <message>
        <source>[LPF]</source>
        <translation>[低通]</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>延时</translation>
    </message>
    <message>
        <source>EQ Reset</source>
        <translation>EQ复位</translation>
    </message>
    <message>
        <source>EQ PASS</source>
        <translation>EQ直通</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Sing</source>
        <translation>唱歌</translation>
    </message>
    <message>
        <source>Disco</source>
        <translation>迪斯科</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>Wireless %1</source>
        <translation>无线 %1</translation>
    </message>
    <message>
        <source>Device mode: %1</source>
        <translation>设备模式：%1</translation>
    </message>
    <message>
        <source>Keys locked</source>
        <translation>按键已锁定</translation>
    </message>
    <message>
        <source>Keys unlocked</source>
        <translation>按键未锁定</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>管理员</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>场景</translation>
    </message>
    <message>
        <source>Key Lock</source>
        <translation>按键锁</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>变调</translation>
    </message>
    <message>
        <source>Pitch Gain</source>
        <translation>变调增益</translation>
    </message>
    <message>
        <source>Pitch Level</source>
        <translation>变调电平</translation>
    </message>
    <message>
        <source>EQ</source>
        <translation>均衡</translation>
    </message>
    <message>
        <source>Param</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>L Channel</source>
        <translation>左声道</translation>
    </message>
    <message>
        <source>L&amp;&amp;R</source>
        <translation>左&amp;&amp;右</translation>
    </message>
    <message>
        <source>A&amp;&amp;B</source>
        <translation>A&amp;&amp;B</translation>
    </message>
    <message>
        <source>R Channel</source>
        <translation>右声道</translation>
    </message>
    <message>
        <source>HPF Q</source>
        <translation>高通 Q</translation>
    </message>
    <message>
        <source>LPF Q</source>
        <translation>低通 Q</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Reverb BandWidth</source>
        <translation>混响带宽</translation>
    </message>
    <message>
        <source>Reverb EarlyReflection</source>
        <translation>混响早期反射</translation>
    </message>
    <message>
        <source>Reverb DiffProcedure</source>
        <translation>混响扩散</translation>
    </message>
    <message>
        <source>Reverb RomSize</source>
        <translation>混响房间大小</translation>
    </message>
    <message>
        <source>Tap1 Time</source>
        <translation>抽头1时间</translation>
    </message>
    <message>
        <source>Tap2 Time</source>
        <translation>抽头2时间</translation>
    </message>
    <message>
        <source>Tap3 Time</source>
        <translation>抽头3时间</translation>
    </message>
    <message>
        <source>Tap1 Level</source>
        <translation>抽头1电平</translation>
    </message>
    <message>
        <source>Tap2 Level</source>
        <translation>抽头2电平</translation>
    </message>
    <message>
        <source>Tap3 Level</source>
        <translation>抽头3电平</translation>
    </message>
    <message>
        <source>Timbre1</source>
        <translation>音色1</translation>
    </message>
    <message>
        <source>Timbre2</source>
        <translation>音色2</translation>
    </message>
    <message>
        <source>Timbre3</source>
        <translation>音色3</translation>
    </message>
    <message>
        <source>Timbre4</source>
        <translation>音色4</translation>
    </message>
    <message>
        <source>Timbre5</source>
        <translation>音色5</translation>
    </message>
    <message>
        <source>Timbre6</source>
        <translation>音色6</translation>
    </message>
    <message>
        <source>Audio processor</source>
        <translation>音频处理器</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>撤销 %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>重做 %1</translation>
    </message>
    <message>
        <source>Band %1</source>
        <translation>第%1段</translation>
    </message>
    <message>
        <source>Volume limit</source>
        <translation>音量限制</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>频率</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>增益</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>Multiplier</source>
        <translation>倍频</translation>
    </message>
    <message>
        <source>Polarity</source>
        <translation>极性</translation>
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
        <translation>麦克风低通</translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>混音</translation>
    </message>
    <message>
        <source>Bessel 24dB</source>
        <translation>贝塞尔 24dB</translation>
    </message>
    <message>
        <source>Butterworth 24dB</source>
        <translation>巴特沃斯 24dB</translation>
    </message>
    <message>
        <source>Link Riley 24dB</source>
        <translation>林克威治-瑞利 24dB</translation>
    </message>
    <message>
        <source>User 12dB</source>
        <translation>自定义 12dB</translation>
    </message>
    <message>
        <source>User 24dB</source>
        <translation>自定义 24dB</translation>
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
        <translation>关</translation>
    </message>
    <message>
        <source>Page position</source>
        <translation>页面位置</translation>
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
        <translation>旁路</translation>
    </message>
    <message>
        <source>Band %1 gain</source>
        <translation>频段%1增益</translation>
    </message>
    <message>
        <source>Band %1 gain (dB)</source>
        <translation>频段%1增益（dB）</translation>
    </message>
    <message>
        <source>Band %1 frequency (Hz)</source>
        <translation>频段%1频率（Hz）</translation>
    </message>
    <message>
        <source>Band %1 Q</source>
        <translation>频段%1 Q值</translation>
    </message>
    <message>
        <source>Band %1 Q up</source>
        <translation>频段%1 Q值增加</translation>
    </message>
    <message>
        <source>Band %1 Q down</source>
        <translation>频段%1 Q值减小</translation>
    </message>
    <message>
        <source>Settings files (*.vxm *.mvlx *.vxsnap)</source>
        <translation>设置文件 (*.vxm *.mvlx *.vxsnap)</translation>
    </message>
    <message>
        <source>Open settings file</source>
        <translation>打开设置文件</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>无法打开 %1：%2</translation>
    </message>
    <message>
        <source>Factory settings</source>
        <translation>出厂设置</translation>
    </message>
    <message>
        <source>A box is connected: disconnect it to work on settings without the box</source>
        <translation>设备已连接：请先断开设备，再离线编辑设置</translation>
    </message>
    <message>
        <source>The box is busy: try again</source>
        <translation>设备忙：请重试</translation>
    </message>
    <message>
        <source>The settings could not be opened</source>
        <translation>无法打开这些设置</translation>
    </message>
    <message>
        <source>Save settings as</source>
        <translation>设置另存为</translation>
    </message>
    <message>
        <source>Settings file (*.vxm)</source>
        <translation>设置文件 (*.vxm)</translation>
    </message>
    <message>
        <source>The box did not take %1 of the settings; the window shows what the box holds.</source>
        <translation>设备未接受其中 %1 项设置；窗口显示的是设备中的值。</translation>
    </message>
    <message>
        <source>The box holds your settings</source>
        <translation>设备已保存你的设置</translation>
    </message>
    <message>
        <source>%1 has changes that are not saved. What should happen to them and to the box&apos;s settings?</source>
        <translation>%1 有未保存的更改。要如何处理这些更改和设备的设置？</translation>
    </message>
    <message>
        <source>Send my settings to the box</source>
        <translation>把我的设置发送到设备</translation>
    </message>
    <message>
        <source>Take the box&apos;s settings</source>
        <translation>采用设备的设置</translation>
    </message>
    <message>
        <source>Compare first</source>
        <translation>先比较</translation>
    </message>
    <message>
        <source>Save the changes to %1?</source>
        <translation>保存对 %1 的更改吗？</translation>
    </message>
    <message>
        <source>Don&apos;t save</source>
        <translation>不保存</translation>
    </message>
    <message>
        <source>Offline: %1</source>
        <translation>离线：%1</translation>
    </message>
    <message>
        <source>Band %1: %2Hz, %3, Q %4</source>
        <translation>频段%1：%2Hz，%3，Q %4</translation>
    </message>
    <message>
        <source>BYP</source>
        <translation>旁</translation>
    </message>
    <message>
        <source>PK</source>
        <translation>带</translation>
    </message>
    <message>
        <source>LS</source>
        <translation>低</translation>
    </message>
    <message>
        <source>HS</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>频段</translation>
    </message>
    <message>
        <source>Gain dB</source>
        <translation>增益dB</translation>
    </message>
    <message>
        <source>Freq Hz</source>
        <translation>频率Hz</translation>
    </message>
    <message>
        <source>Wi-Fi · %1</source>
        <translation>Wi-Fi · %1</translation>
    </message>
    <message>
        <source>Wi-Fi · %1 is offline: not connected</source>
        <translation>Wi-Fi · %1 已离线：未连接</translation>
    </message>
    <message>
        <source>Open the Rooms window</source>
        <translation>打开房间窗口</translation>
    </message>
    <message>
        <source>Wi-Fi · %1: not connected</source>
        <translation>Wi-Fi · %1：未连接</translation>
    </message>
</context>
<context>
    <name>XML_ABOUT</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Velvox</source>
        <translation>Sonvela</translation>
    </message>
</context>
<context>
    <name>XML_LOADING</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Connecting,Please wait</source>
        <translation>正在连接，请稍候</translation>
    </message>
</context>
<context>
    <name>XML_WIRELESSCONNECT</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Wireless Connection Operation</source>
        <translation>无线连接操作</translation>
    </message>
    <message>
        <source>The wireless connection requires the computer and the device to be connected to the same wireless hotspot, and then press and hold the device MODE3 button, it will enter the device search mode, wait a few seconds, the computer APP will prompt to detect the device</source>
        <translation>无线连接需要电脑和设备连接到同一个无线热点，然后长按设备的MODE3键进入设备搜索模式，稍等几秒，电脑APP将提示检测到设备</translation>
    </message>
</context>
<context>
    <name>SChromeTabCtrl</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>New tab</source>
        <translation>新建标签页</translation>
    </message>
</context>
<context>
    <name>SIPAddressCtrl</name>
    <message>
        <source>Address byte %1</source>
        <translation>地址字节 %1</translation>
    </message>
</context>
<context>
    <name>WidgetAccessibility</name>
    <message>
        <source>Slider</source>
        <translation>滑块</translation>
    </message>
    <message>
        <source>New tab</source>
        <translation>新建标签页</translation>
    </message>
    <message>
        <source>Band %1</source>
        <translation>频段 %1</translation>
    </message>
    <message>
        <source>x %1, y %2</source>
        <translation>x %1，y %2</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP 地址</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>正在处理</translation>
    </message>
</context>
<context>
    <name>NyEQ</name>
    <message>
        <source>EQ BYPASS</source>
        <translation>EQ旁路</translation>
    </message>
    <message>
        <source>EQ graph</source>
        <translation>均衡曲线图</translation>
    </message>
    <message>
        <source>[HPF]</source>
        <translation>[高通]</translation>
    </message>
    <message>
        <source>[LPF]</source>
        <translation>[低通]</translation>
    </message>
    <message>
        <source>High-pass filter</source>
        <translation>高通滤波器</translation>
    </message>
    <message>
        <source>Low-pass filter</source>
        <translation>低通滤波器</translation>
    </message>
    <message>
        <source>Band width, left handle</source>
        <translation>频宽左手柄</translation>
    </message>
    <message>
        <source>Band width, right handle</source>
        <translation>频宽右手柄</translation>
    </message>
    <message>
        <source>Band %1: %2Hz, %3dB, Q %4</source>
        <translation>频段 %1：%2Hz，%3dB，Q %4</translation>
    </message>
    <message>
        <source>High-pass filter: %1Hz</source>
        <translation>高通滤波器：%1Hz</translation>
    </message>
    <message>
        <source>High-pass filter: off</source>
        <translation>高通滤波器：关闭</translation>
    </message>
    <message>
        <source>Low-pass filter: %1Hz</source>
        <translation>低通滤波器：%1Hz</translation>
    </message>
    <message>
        <source>Low-pass filter: off</source>
        <translation>低通滤波器：关闭</translation>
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
        <translation>网络设置</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>WIFI AP</source>
        <translation>WIFI 热点</translation>
    </message>
    <message>
        <source>WIFI STA</source>
        <translation>WIFI 客户端</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Setting Password</source>
        <translation>设置密码</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Loading Wifi data...</source>
        <translation>正在加载WIFI数据...</translation>
    </message>
    <message>
        <source>Setting Wifi info...</source>
        <translation>正在设置WIFI信息...</translation>
    </message>
    <message>
        <source>WIFI Status:</source>
        <translation>WIFI状态：</translation>
    </message>
    <message>
        <source>Connecting-</source>
        <translation>正在连接-</translation>
    </message>
    <message>
        <source>Not Connecting</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开</translation>
    </message>
    <message>
        <source>Connect Wifi</source>
        <translation>连接WIFI</translation>
    </message>
    <message>
        <source>Set IP</source>
        <translation>设置IP</translation>
    </message>
    <message>
        <source>(Open is Manual,close is Auto)</source>
        <translation>（打开为手动，关闭为自动）</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>说明</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Please input Wifi name</source>
        <translation>请输入WIFI名称</translation>
    </message>
    <message>
        <source>Name contains illegal charactors</source>
        <translation>名称包含非法字符</translation>
    </message>
    <message>
        <source>The Wifi name is too long for the box: at most 20 bytes (a Chinese character takes 2)</source>
        <translation>WIFI名称过长：最多20个字节（一个汉字占2个字节）</translation>
    </message>
    <message>
        <source>Please input Wifi password</source>
        <translation>请输入WIFI密码</translation>
    </message>
    <message>
        <source>Password contains illegal charactors</source>
        <translation>密码包含非法字符</translation>
    </message>
    <message>
        <source>The password is too long for the box: at most 18 characters</source>
        <translation>密码过长：最多18个字符</translation>
    </message>
    <message>
        <source>Please input ip addrress</source>
        <translation>请输入IP地址</translation>
    </message>
    <message>
        <source>Please input target port</source>
        <translation>请输入目标端口</translation>
    </message>
    <message>
        <source>Set Successed</source>
        <translation>设置成功</translation>
    </message>
    <message>
        <source>Set Failed</source>
        <translation>设置失败</translation>
    </message>
    <message>
        <source>Failed to create thread</source>
        <translation>创建线程失败</translation>
    </message>
</context>
<context>
    <name>XML_EXPLAIN</name>
    <message>
        <source>Detailed Description</source>
        <translation>详细说明</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Manual:</source>
        <translation>手动：</translation>
    </message>
    <message>
        <source>Auto:</source>
        <translation>自动：</translation>
    </message>
    <message>
        <source>After the mobile phone is connected to WIFI, check the IP address on the &quot;Wireless Connection&quot; button of the APP interface and manually enter the IP address.</source>
        <translation>手机连接WIFI后，在APP界面的“无线连接”按钮上查看IP地址，然后手动输入该IP地址。</translation>
    </message>
    <message>
        <source>After the module is connected to WIFI, press and hold the MODE3 button to enter the automatic search mode. Wait a few seconds,the APP will prompt to detect the device.</source>
        <translation>模块连接WIFI后，长按MODE3键进入自动搜索模式。稍等几秒，APP将提示检测到设备。</translation>
    </message>
</context>
<context>
    <name>XML_LOGIN</name>
    <message>
        <source>Administrator password</source>
        <translation>管理员密码</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Password of 6 numbers</source>
        <translation>6位数字密码</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>XML_CHANGEPWD</name>
    <message>
        <source>Change Password</source>
        <translation>修改密码</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Old Password</source>
        <translation>旧密码</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>新密码</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>确认密码</translation>
    </message>
    <message>
        <source>Enter new password again</source>
        <translation>请再次输入新密码</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>XML_DEVICEMODE</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Device Mode</source>
        <translation>设备模式</translation>
    </message>
    <message>
        <source>Loading,Please wait</source>
        <translation>正在加载，请稍候</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Recall</source>
        <translation>调用</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>XML_PCMODE</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>PC Mode</source>
        <translation>电脑模式</translation>
    </message>
    <message>
        <source>Recall</source>
        <translation>调用</translation>
    </message>
    <message>
        <source>Recalling,Please wait</source>
        <translation>正在调用，请稍候</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>XML_FRFSHOWSETTING</name>
    <message>
        <source>Frequency Response Setting</source>
        <translation>频响曲线设置</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Main L CH</source>
        <translation>主输出左声道</translation>
    </message>
    <message>
        <source>Main R CH</source>
        <translation>主输出右声道</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>中置输出</translation>
    </message>
    <message>
        <source>SUB output</source>
        <translation>超低音输出</translation>
    </message>
    <message>
        <source>SUR output L CH</source>
        <translation>后置输出左声道</translation>
    </message>
    <message>
        <source>SUR output R CH</source>
        <translation>后置输出右声道</translation>
    </message>
    <message>
        <source>Check the box will display on the interface</source>
        <translation>勾选后将在界面上显示</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>EqTextImport</name>
    <message>
        <source>EQ PASS is on for this channel: the bands sound once it is off.</source>
        <translation>此通道的 EQ PASS 已打开：关闭后频段才生效。</translation>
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
        <translation>%1 dB/倍频程</translation>
    </message>
    <message>
        <source>Dropped filters: %1. Lines not read: %2.</source>
        <translation>舍弃的滤波器：%1。无法读取的行：%2。</translation>
    </message>
    <message>
        <source>%1 given twice</source>
        <translation>%1 重复给出</translation>
    </message>
    <message>
        <source>%1 of %2 bands used.</source>
        <translation>使用了 %2 个频段中的 %1 个。</translation>
    </message>
    <message>
        <source>%1 without a number</source>
        <translation>%1 缺少数值</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>BYPASS</source>
        <translation>直通</translation>
    </message>
    <message>
        <source>Band %1</source>
        <translation>频段 %1</translation>
    </message>
    <message>
        <source>Bands set to BYPASS: %1.</source>
        <translation>设为直通的频段：%1。</translation>
    </message>
    <message>
        <source>Box (after rounding)</source>
        <translation>设备（取整后）</translation>
    </message>
    <message>
        <source>Box value</source>
        <translation>设备值</translation>
    </message>
    <message>
        <source>Butterworth 12dB</source>
        <translation>Butterworth 12dB</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>中置</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>通道：</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>注释</translation>
    </message>
    <message>
        <source>Dropped: OFF filter</source>
        <translation>已舍弃：滤波器为 OFF</translation>
    </message>
    <message>
        <source>Dropped: frequency outside the box's range</source>
        <translation>已舍弃：频率超出设备范围</translation>
    </message>
    <message>
        <source>Dropped: more filters than the channel has bands</source>
        <translation>已舍弃：滤波器多于通道的频段数</translation>
    </message>
    <message>
        <source>Dropped: the box has no band of this type</source>
        <translation>已舍弃：设备没有此类型的频段</translation>
    </message>
    <message>
        <source>Dropped: the channel has one filter of this kind</source>
        <translation>已舍弃：通道只有一个此类滤波器</translation>
    </message>
    <message>
        <source>EQ text (*.txt);;All files (*)</source>
        <translation>EQ 文本 (*.txt);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Echo</source>
        <translation>回声</translation>
    </message>
    <message>
        <source>Empty slot</source>
        <translation>空位</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>误差</translation>
    </message>
    <message>
        <source>Export EQ to text file</source>
        <translation>导出 EQ 到文本文件</translation>
    </message>
    <message>
        <source>Export EQ to text file...</source>
        <translation>导出 EQ 到文本文件...</translation>
    </message>
    <message>
        <source>File (exact values)</source>
        <translation>文件（精确值）</translation>
    </message>
    <message>
        <source>File curve and box curve</source>
        <translation>文件曲线与设备曲线</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>文件：</translation>
    </message>
    <message>
        <source>Goes to</source>
        <translation>目标</translation>
    </message>
    <message>
        <source>HPF</source>
        <translation>高通</translation>
    </message>
    <message>
        <source>HPF not in the file: left as it is.</source>
        <translation>文件中没有高通：保持不变。</translation>
    </message>
    <message>
        <source>High shelf</source>
        <translation>高架</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>已忽略</translation>
    </message>
    <message>
        <source>Ignored (%1)</source>
        <translation>已忽略（%1）</translation>
    </message>
    <message>
        <source>Import EQ from text file</source>
        <translation>从文本文件导入 EQ</translation>
    </message>
    <message>
        <source>Import EQ from text file...</source>
        <translation>从文本文件导入 EQ...</translation>
    </message>
    <message>
        <source>LPF</source>
        <translation>低通</translation>
    </message>
    <message>
        <source>LPF not in the file: left as it is.</source>
        <translation>文件中没有低通：保持不变。</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Lines of the file</source>
        <translation>文件的各行</translation>
    </message>
    <message>
        <source>Low shelf</source>
        <translation>低架</translation>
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
        <translation>主输出 L</translation>
    </message>
    <message>
        <source>Main R</source>
        <translation>主输出 R</translation>
    </message>
    <message>
        <source>Music L</source>
        <translation>音乐 L</translation>
    </message>
    <message>
        <source>Music R</source>
        <translation>音乐 R</translation>
    </message>
    <message>
        <source>Not read: %1</source>
        <translation>无法读取：%1</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>说明</translation>
    </message>
    <message>
        <source>Nothing to change: the channel already holds these values.</source>
        <translation>无需更改：通道已是这些值。</translation>
    </message>
    <message>
        <source>OFF: kept as a bypassed band</source>
        <translation>OFF：保留为直通频段</translation>
    </message>
    <message>
        <source>ON or OFF missing</source>
        <translation>缺少 ON 或 OFF</translation>
    </message>
    <message>
        <source>Peak</source>
        <translation>峰值</translation>
    </message>
    <message>
        <source>Preamp %1 dB is not applied: the box has no preamp.</source>
        <translation>前级增益 %1 dB 未应用：设备没有前级增益。</translation>
    </message>
    <message>
        <source>Preamp: the box has no place for it</source>
        <translation>前级增益：设备没有对应参数</translation>
    </message>
    <message>
        <source>Q %1</source>
        <translation>Q %1</translation>
    </message>
    <message>
        <source>Q, bandwidth or slope out of range: %1</source>
        <translation>Q、带宽或斜率超出范围：%1</translation>
    </message>
    <message>
        <source>Reverb</source>
        <translation>混响</translation>
    </message>
    <message>
        <source>SUB</source>
        <translation>超低音</translation>
    </message>
    <message>
        <source>SUR L</source>
        <translation>环绕 L</translation>
    </message>
    <message>
        <source>SUR R</source>
        <translation>环绕 R</translation>
    </message>
    <message>
        <source>Second section of the 24 dB/oct filter above</source>
        <translation>上方 24 dB/倍频程滤波器的第二节</translation>
    </message>
    <message>
        <source>Some bytes are not valid text and are shown as �.</source>
        <translation>部分字节不是有效文本，显示为 �。</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>The file could not be read.</source>
        <translation>无法读取文件。</translation>
    </message>
    <message>
        <source>The file could not be written.</source>
        <translation>无法写入文件。</translation>
    </message>
    <message>
        <source>The file is larger than 64 KiB: nothing was read.</source>
        <translation>文件大于 64 KiB：未读取任何内容。</translation>
    </message>
    <message>
        <source>frequency not above 0</source>
        <translation>频率不大于 0</translation>
    </message>
    <message>
        <source>gain beyond ±100 dB</source>
        <translation>增益超出 ±100 dB</translation>
    </message>
    <message>
        <source>no Fc</source>
        <translation>缺少 Fc</translation>
    </message>
    <message>
        <source>no Gain</source>
        <translation>缺少 Gain</translation>
    </message>
    <message>
        <source>no Q or BW Oct</source>
        <translation>缺少 Q 或 BW Oct</translation>
    </message>
    <message>
        <source>not a finite number: %1</source>
        <translation>不是有限数值：%1</translation>
    </message>
    <message>
        <source>not a number: %1</source>
        <translation>不是数值：%1</translation>
    </message>
    <message>
        <source>slope %1 → %2 dB/oct</source>
        <translation>斜率 %1 → %2 dB/倍频程</translation>
    </message>
    <message>
        <source>unknown field %1</source>
        <translation>未知字段 %1</translation>
    </message>
    <message>
        <source>unknown type %1</source>
        <translation>未知类型 %1</translation>
    </message>
</context>
<context>
    <name>XML_COMPARE</name>
    <message>
        <source>The box and this PC are in different scenes: connect again first</source>
        <translation>设备与本机处于不同场景：请先重新连接</translation>
    </message>
    <message>
        <source>Compare settings</source>
        <translation>比较设置</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>A:</source>
        <translation>A：</translation>
    </message>
    <message>
        <source>Source A</source>
        <translation>来源 A</translation>
    </message>
    <message>
        <source>B:</source>
        <translation>B：</translation>
    </message>
    <message>
        <source>Source B</source>
        <translation>来源 B</translation>
    </message>
    <message>
        <source>Open file…</source>
        <translation>打开文件…</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>比较</translation>
    </message>
    <message>
        <source>History</source>
        <translation>历史记录</translation>
    </message>
    <message>
        <source>The box&apos;s settings at each connect: pick one to compare it with the box</source>
        <translation>每次连接时设备的设置：选择一项与设备比较</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>筛选</translation>
    </message>
    <message>
        <source>Differences</source>
        <translation>差异</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>Send ticked to box</source>
        <translation>将勾选项发送到设备</translation>
    </message>
    <message>
        <source>Take ticked from box</source>
        <translation>从设备取回勾选项</translation>
    </message>
    <message>
        <source>The box</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>This PC</source>
        <translation>本机</translation>
    </message>
    <message>
        <source>Factory settings</source>
        <translation>出厂设置</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>文件：%1</translation>
    </message>
    <message>
        <source>Snapshot %1</source>
        <translation>快照 %1</translation>
    </message>
    <message>
        <source>Open settings file</source>
        <translation>打开设置文件</translation>
    </message>
    <message>
        <source>Settings files (*.vxm *.mvlx)</source>
        <translation>设置文件 (*.vxm *.mvlx)</translation>
    </message>
    <message>
        <source>Device not connected</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>The box&apos;s settings could not be read</source>
        <translation>无法读取设备的设置</translation>
    </message>
    <message>
        <source>The box is busy: try again</source>
        <translation>设备忙：请重试</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>无法打开 %1：%2</translation>
    </message>
    <message>
        <source>The snapshot cannot be read</source>
        <translation>无法读取快照</translation>
    </message>
    <message>
        <source>No differences</source>
        <translation>没有差异</translation>
    </message>
    <message>
        <source>%1 differences</source>
        <translation>%1 处差异</translation>
    </message>
    <message>
        <source>Band %1 %2</source>
        <translation>频段 %1 %2</translation>
    </message>
    <message>
        <source>A volume limit: ticked only on purpose</source>
        <translation>音量限制：仅在需要时勾选</translation>
    </message>
    <message>
        <source>Take ticked into the file</source>
        <translation>将勾选项写入文件</translation>
    </message>
    <message>
        <source>Take ticked into this PC</source>
        <translation>将勾选项取到本机</translation>
    </message>
    <message>
        <source>Nothing is ticked</source>
        <translation>没有勾选任何项</translation>
    </message>
    <message>
        <source>The box does not hold this value</source>
        <translation>设备未保存此值</translation>
    </message>
    <message>
        <source>The box could not be read back: no row is known to have arrived</source>
        <translation>无法回读设备：无法确认任何一项已写入</translation>
    </message>
    <message>
        <source>%1 rows sent; the box holds all of them</source>
        <translation>已发送 %1 项；设备已全部保存</translation>
    </message>
    <message>
        <source>%1 rows sent; the box refused %2 (marked)</source>
        <translation>已发送 %1 项；设备拒绝了 %2 项（已标出）</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>保存失败</translation>
    </message>
    <message>
        <source>%1 rows taken</source>
        <translation>已取回 %1 项</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>两个场景</translation>
    </message>
    <message>
        <source>General</source>
        <translation>通用</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Edited band</source>
        <translation>正在编辑的频段</translation>
    </message>
    <message>
        <source>Q (shelf)</source>
        <translation>Q（搁架）</translation>
    </message>
    <message>
        <source>Volume Limit</source>
        <translation>音量限制</translation>
    </message>
    <message>
        <source>Music Start</source>
        <translation>音乐开机音量</translation>
    </message>
    <message>
        <source>Music Limit</source>
        <translation>音乐限制音量</translation>
    </message>
    <message>
        <source>MIC Start</source>
        <translation>麦克风开机音量</translation>
    </message>
    <message>
        <source>MIC Limit</source>
        <translation>麦克风限制音量</translation>
    </message>
    <message>
        <source>Effect Start</source>
        <translation>效果开机音量</translation>
    </message>
    <message>
        <source>Effect Limit</source>
        <translation>效果限制音量</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>L</source>
        <translation>左</translation>
    </message>
    <message>
        <source>R</source>
        <translation>右</translation>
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
        <translation>无法读取该文件</translation>
    </message>
    <message>
        <source>the file is too large for a mode file</source>
        <translation>文件太大，不是模式文件</translation>
    </message>
    <message>
        <source>not a mode file: no version 1 or 2</source>
        <translation>不是模式文件：没有版本 1 或 2</translation>
    </message>
    <message>
        <source>not a mode file: the Sing block is damaged</source>
        <translation>不是模式文件：唱歌数据已损坏</translation>
    </message>
    <message>
        <source>not a mode file: the Disco block is damaged</source>
        <translation>不是模式文件：迪斯科数据已损坏</translation>
    </message>
    <message>
        <source>not a mode file: the Sing block is too short</source>
        <translation>不是模式文件：唱歌数据太短</translation>
    </message>
    <message>
        <source>not a mode file: the Disco block is too short</source>
        <translation>不是模式文件：迪斯科数据太短</translation>
    </message>
    <message>
        <source>not a mode file</source>
        <translation>不是模式文件</translation>
    </message>
</context>
<context>
    <name>XML_ROOMS</name>
    <message>
        <source>Rooms</source>
        <translation>房间</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>筛选：</translation>
    </message>
    <message>
        <source>Room, address or any value</source>
        <translation>房间、地址或任意值</translation>
    </message>
    <message>
        <source>Room</source>
        <translation>房间名</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Device mode</source>
        <translation>设备模式</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>场景</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>音乐</translation>
    </message>
    <message>
        <source>MIC</source>
        <translation>话筒</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>效果</translation>
    </message>
    <message>
        <source>Key lock</source>
        <translation>按键锁</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Load a PC-mode file</source>
        <translation>加载 PC 模式文件</translation>
    </message>
    <message>
        <source>Recall a device mode</source>
        <translation>调用设备模式</translation>
    </message>
    <message>
        <source>Lock the keys</source>
        <translation>锁定按键</translation>
    </message>
    <message>
        <source>Unlock the keys</source>
        <translation>解锁按键</translation>
    </message>
    <message>
        <source>Take a snapshot</source>
        <translation>保存快照</translation>
    </message>
    <message>
        <source>Action:</source>
        <translation>操作：</translation>
    </message>
    <message>
        <source>Device mode:</source>
        <translation>设备模式：</translation>
    </message>
    <message>
        <source>Run on selected rooms</source>
        <translation>在所选房间执行</translation>
    </message>
    <message>
        <source>Run on all online rooms</source>
        <translation>在所有在线房间执行</translation>
    </message>
    <message>
        <source>Retry failed</source>
        <translation>重试失败项</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>online</source>
        <translation>在线</translation>
    </message>
    <message>
        <source>offline</source>
        <translation>离线</translation>
    </message>
    <message>
        <source>offline (last seen %1)</source>
        <translation>离线（最后在线 %1）</translation>
    </message>
    <message>
        <source>not read</source>
        <translation>未读取</translation>
    </message>
    <message>
        <source>Sing</source>
        <translation>唱歌</translation>
    </message>
    <message>
        <source>Disco</source>
        <translation>迪斯科</translation>
    </message>
    <message>
        <source>locked</source>
        <translation>已锁定</translation>
    </message>
    <message>
        <source>unlocked</source>
        <translation>未锁定</translation>
    </message>
    <message>
        <source>Select the rooms first, or run on all online rooms.</source>
        <translation>请先选择房间，或在所有在线房间执行。</translation>
    </message>
    <message>
        <source>No room is online.</source>
        <translation>没有在线的房间。</translation>
    </message>
    <message>
        <source>PC-mode files (*.vxm *.mvlx)</source>
        <translation>PC 模式文件 (*.vxm *.mvlx)</translation>
    </message>
    <message>
        <source>%1 is not a PC-mode file.</source>
        <translation>%1 不是 PC 模式文件。</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>等待中</translation>
    </message>
    <message>
        <source>in progress</source>
        <translation>进行中</translation>
    </message>
    <message>
        <source>done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation>失败：%1</translation>
    </message>
    <message>
        <source>timed out: %1</source>
        <translation>超时：%1</translation>
    </message>
    <message>
        <source>offline: %1</source>
        <translation>离线：%1</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>已取消</translation>
    </message>
    <message>
        <source>%1 waiting</source>
        <translation>%1 个等待</translation>
    </message>
    <message>
        <source>%1 in progress</source>
        <translation>%1 个进行中</translation>
    </message>
    <message>
        <source>%1 done</source>
        <translation>%1 个完成</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 个失败</translation>
    </message>
    <message>
        <source>%1 timed out</source>
        <translation>%1 个超时</translation>
    </message>
    <message>
        <source>%1 offline</source>
        <translation>%1 个离线</translation>
    </message>
    <message>
        <source>%1 cancelled</source>
        <translation>%1 个已取消</translation>
    </message>
    <message>
        <source>, </source>
        <translation>，</translation>
    </message>
    <message>
        <source>opening the link</source>
        <translation>打开连接</translation>
    </message>
    <message>
        <source>reading the settings</source>
        <translation>读取设置</translation>
    </message>
    <message>
        <source>reading the device modes</source>
        <translation>读取设备模式</translation>
    </message>
    <message>
        <source>writing the settings</source>
        <translation>写入设置</translation>
    </message>
    <message>
        <source>recalling the device mode</source>
        <translation>调用设备模式</translation>
    </message>
    <message>
        <source>setting the key lock</source>
        <translation>设置按键锁</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>link closed</source>
        <translation>连接已断开</translation>
    </message>
    <message>
        <source>timeout</source>
        <translation>无应答</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>被拒绝</translation>
    </message>
    <message>
        <source>bad reply</source>
        <translation>应答无效</translation>
    </message>
    <message>
        <source>version mismatch</source>
        <translation>版本不匹配</translation>
    </message>
    <message>
        <source>bad argument</source>
        <translation>参数无效</translation>
    </message>
    <message>
        <source>not connected</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>the snapshot cannot be kept</source>
        <translation>无法保存快照</translation>
    </message>
    <message>
        <source>Set the volume limits</source>
        <translation>设置音量限制</translation>
    </message>
    <message>
        <source>writing the volume limits</source>
        <translation>写入音量限制</translation>
    </message>
    <message>
        <source>Tune in the main window</source>
        <translation>在主窗口中调节</translation>
    </message>
    <message>
        <source>The main window&apos;s pages, graph and dialogs work on this room&apos;s box (Enter or double-click)</source>
        <translation>主窗口的页面、曲线图和对话框将作用于此房间的设备（回车或双击）</translation>
    </message>
    <message>
        <source>The main window cannot tune %1 now.</source>
        <translation>主窗口现在无法调节 %1。</translation>
    </message>
    <message>
        <source>The main window tunes no room: double-click a room or press Enter on it.</source>
        <translation>主窗口未调节任何房间：双击房间或在房间上按回车。</translation>
    </message>
    <message>
        <source>The main window tunes %1.</source>
        <translation>主窗口正在调节 %1。</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
</context>
</TS>
