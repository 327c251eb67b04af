<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Controller</name>
    <message numerus="yes">
        <source>At most %n view windows can be open at once.</source>
        <translation>
            <numerusform>At most one view window can be open at once.</numerusform>
            <numerusform>At most %n view windows can be open at once.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A world can hold at most %n bodies.</source>
        <translation>
            <numerusform>A world can hold at most one body.</numerusform>
            <numerusform>A world can hold at most %n bodies.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MovieRecording</name>
    <message numerus="yes">
        <source>● REC %n frames</source>
        <extracomment>The status bar while a movie is recorded.</extracomment>
        <translation>
            <numerusform>● REC %n frame</numerusform>
            <numerusform>● REC %n frames</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n dropped</source>
        <comment>the frames recorded, then those dropped</comment>
        <translation>
            <numerusform>%1, %n dropped</numerusform>
            <numerusform>%1, %n dropped</numerusform>
        </translation>
    </message>
</context>
</TS>
