<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- The help strings of the slider's properties in English, for Designer's property editor. -->
<TS version="2.1" language="en">
<context>
    <name>TavrinProperties</name>
    <message>
        <source>bestimmt das Farbschema des Objekts</source>
        <translation>sets the colour scheme of the object</translation>
    </message>
    <message>
        <source>bestimmt, ob ein Objekt aktiv ist</source>
        <translation>sets whether the object is enabled</translation>
    </message>
    <message>
        <source>bestimmt den Wert, um den sich Value bei einem Mausklick in das freie Feld ändert</source>
        <translation>sets the amount by which Value changes when the free track is clicked</translation>
    </message>
    <message>
        <source>bestimmt den Wert, um den sich Value bei einem Mausklick auf eine Schaltfläche ändert</source>
        <translation>sets the amount by which Value changes when an arrow key is pressed</translation>
    </message>
    <message>
        <source>bestimmt den minimalsten Wert</source>
        <translation>sets the smallest value</translation>
    </message>
    <message>
        <source>bestimmt den maximalen Wert</source>
        <translation>sets the largest value</translation>
    </message>
    <message>
        <source>bestimmt das genaue Aussehen des Objekts</source>
        <translation>sets the exact appearance of the object</translation>
    </message>
    <message>
        <source>bestimmt die Häufigkeit der angezeigten Trennlinien</source>
        <translation>sets how often tick marks are shown</translation>
    </message>
    <message>
        <source>bestimmt das Aussehen der Trennlinien</source>
        <translation>sets the appearance of the tick marks</translation>
    </message>
    <message>
        <source>bestimmt den aktuellen Wert</source>
        <translation>sets the current value</translation>
    </message>
    <message>
        <source>bestimmt die Hintergrundfarbe</source>
        <translation>sets the background colour</translation>
    </message>
    <message>
        <source>bestimmt, ob der Fokus visuell angezeigt wird</source>
        <translation>sets whether the focus is shown</translation>
    </message>
    <message>
        <source>gibt zurück oder legt fest, ob auf diesem Objekt ein OLE-Objekt abgelegt werden kann und ob dies automatisch erfolgt oder aus dem Programm heraus gesteuert wird</source>
        <translation>returns or sets whether an OLE object can be dropped on this object, and whether that happens automatically or is controlled by the program</translation>
    </message>
</context>
</TS>
