<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutWindow</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Free software for the classroom: use, copy, change and share it freely. It comes without any warranty.</source>
        <translation>Freie Software für den Unterricht: frei zu benutzen, zu kopieren, zu verändern und weiterzugeben. Sie kommt ohne jede Gewährleistung.</translation>
    </message>
</context>
<context>
    <name>ControlTable</name>
    <message>
        <source>Presets</source>
        <translation>Versuche</translation>
    </message>
    <message>
        <source>Set up one of the ready-made demonstrations</source>
        <translation>Einen der vorbereiteten Versuche aufbauen</translation>
    </message>
    <message>
        <source>Opens the menu of ready-made demonstrations: pairs of magnets, compasses round a magnet, a wire or a coil, wires and coils making a solenoid, the motor and scenes that move. The menu also holds the View settings and About.</source>
        <translation>Öffnet das Menü der vorbereiteten Versuche: Magnetpaare, Kompasse um einen Magneten, einen Leiter oder eine Spule, Leiter und Spulen, die eine Zylinderspule bilden, den Motor und Versuche, die sich bewegen. Das Menü enthält auch die Ansicht-Einstellungen und „Über“.</translation>
    </message>
    <message>
        <source>Magnet  </source>
        <translation>Magnet</translation>
    </message>
    <message>
        <source>Put a bar magnet somewhere on the bench</source>
        <translation>Einen Stabmagneten irgendwo auf die Arbeitsfläche legen</translation>
    </message>
    <message>
        <source>Add bar magnet</source>
        <translation>Stabmagnet hinzufügen</translation>
    </message>
    <message>
        <source>Puts a new bar magnet at a random place on the bench.</source>
        <translation>Legt einen neuen Stabmagneten an eine zufällige Stelle der Arbeitsfläche.</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>Kompass</translation>
    </message>
    <message>
        <source>While this is down, a click on an empty spot of the bench places a compass there</source>
        <translation>Solange dieser Knopf gedrückt ist, setzt ein Klick auf eine freie Stelle der Arbeitsfläche dort einen Kompass hin</translation>
    </message>
    <message>
        <source>Place compasses</source>
        <translation>Kompasse aufstellen</translation>
    </message>
    <message>
        <source>A toggle. While it is on, each click on an empty spot of the bench places a compass there; any other button, or Escape, turns it off.</source>
        <translation>Ein Umschalter. Solange er an ist, setzt jeder Klick auf eine freie Stelle der Arbeitsfläche dort einen Kompass hin; jeder andere Knopf oder Escape schaltet ihn aus.</translation>
    </message>
    <message>
        <source>Wire       </source>
        <translation>Leiter</translation>
    </message>
    <message>
        <source>Put a straight wire on the bench, its current coming out of the screen</source>
        <translation>Einen geraden Leiter auf die Arbeitsfläche legen; der Strom fließt aus dem Bildschirm heraus</translation>
    </message>
    <message>
        <source>Add wire</source>
        <translation>Leiter hinzufügen</translation>
    </message>
    <message>
        <source>Puts a straight wire at a random place on the bench, seen end-on, its current coming out of the screen.</source>
        <translation>Legt einen geraden Leiter an eine zufällige Stelle der Arbeitsfläche, von vorn gesehen; der Strom fließt aus dem Bildschirm heraus.</translation>
    </message>
    <message>
        <source>Coil         </source>
        <translation>Spule</translation>
    </message>
    <message>
        <source>Put a coil, seen edge-on, on the bench</source>
        <translation>Eine Spule, von der Seite gesehen, auf die Arbeitsfläche legen</translation>
    </message>
    <message>
        <source>Add coil</source>
        <translation>Spule hinzufügen</translation>
    </message>
    <message>
        <source>Puts a coil, seen edge-on, at a random place on the bench.</source>
        <translation>Legt eine Spule, von der Seite gesehen, an eine zufällige Stelle der Arbeitsfläche.</translation>
    </message>
    <message>
        <source>Motor       </source>
        <translation>Motor</translation>
    </message>
    <message>
        <source>Put the motor's coil on the bench</source>
        <translation>Die Leiterschleife des Motors auf die Arbeitsfläche legen</translation>
    </message>
    <message>
        <source>Add motor coil</source>
        <translation>Motorschleife hinzufügen</translation>
    </message>
    <message>
        <source>Puts the motor's coil on the bench. In a uniform field, with motion on, it turns.</source>
        <translation>Legt die Leiterschleife des Motors auf die Arbeitsfläche. In einem homogenen Feld dreht sie sich, wenn die Bewegung an ist.</translation>
    </message>
    <message>
        <source>Uniform  </source>
        <translation>Homogen</translation>
    </message>
    <message>
        <source>Lay an even field across the whole bench, or take it away</source>
        <translation>Ein homogenes Feld über die ganze Arbeitsfläche legen oder es entfernen</translation>
    </message>
    <message>
        <source>Uniform field</source>
        <translation>Homogenes Feld</translation>
    </message>
    <message>
        <source>A toggle. Lays an even field across the whole bench, or takes it away.</source>
        <translation>Ein Umschalter. Legt ein homogenes Feld über die ganze Arbeitsfläche oder entfernt es.</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Umkehren</translation>
    </message>
    <message>
        <source>Turn the even field round</source>
        <translation>Das homogene Feld umkehren</translation>
    </message>
    <message>
        <source>Reverse uniform field</source>
        <translation>Homogenes Feld umkehren</translation>
    </message>
    <message>
        <source>Turns the even field round, so that it points the other way. Shown only while there is a uniform field.</source>
        <translation>Kehrt das homogene Feld um, sodass es in die Gegenrichtung zeigt. Nur sichtbar, solange es ein homogenes Feld gibt.</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Bewegen</translation>
    </message>
    <message>
        <source>Let the forces push, pull and turn the magnets, wires and coils</source>
        <translation>Die Kräfte die Magnete, Leiter und Spulen abstoßen, anziehen und drehen lassen</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Bewegung</translation>
    </message>
    <message>
        <source>A toggle. While it is on, the forces between the magnets, wires and coils push, pull and turn them, and the motor spins.</source>
        <translation>Ein Umschalter. Solange er an ist, stoßen die Kräfte zwischen Magneten, Leitern und Spulen diese ab, ziehen sie an und drehen sie, und der Motor dreht sich.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy the picture of the bench to the clipboard</source>
        <translation>Das Bild der Arbeitsfläche in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Copy picture</source>
        <translation>Bild kopieren</translation>
    </message>
    <message>
        <source>Copies the picture of the bench to the clipboard, ready to paste into other programs.</source>
        <translation>Kopiert das Bild der Arbeitsfläche in die Zwischenablage, bereit zum Einfügen in andere Programme.</translation>
    </message>
    <message>
        <source>Show the field as a grid of short streaks</source>
        <translation>Das Feld als Gitter kurzer Striche zeigen</translation>
    </message>
    <message>
        <source>Field grid</source>
        <translation>Feldgitter</translation>
    </message>
    <message>
        <source>A toggle. Shows the field as a grid of short streaks, each pointing along the field where it stands.</source>
        <translation>Ein Umschalter. Zeigt das Feld als Gitter kurzer Striche, von denen jeder an seiner Stelle in Feldrichtung zeigt.</translation>
    </message>
    <message>
        <source>Show how strong the field is: the brighter the green, the stronger</source>
        <translation>Zeigen, wie stark das Feld ist: je heller das Grün, desto stärker</translation>
    </message>
    <message>
        <source>Field-strength map</source>
        <translation>Feldstärkekarte</translation>
    </message>
    <message>
        <source>A toggle. Shades the bench green by the strength of the field: the brighter the green, the stronger the field.</source>
        <translation>Ein Umschalter. Färbt die Arbeitsfläche nach der Feldstärke grün: je heller das Grün, desto stärker das Feld.</translation>
    </message>
    <message>
        <source>Draw the field lines</source>
        <translation>Die Feldlinien zeichnen</translation>
    </message>
    <message>
        <source>Field lines</source>
        <translation>Feldlinien</translation>
    </message>
    <message>
        <source>A toggle. Draws the field lines.</source>
        <translation>Ein Umschalter. Zeichnet die Feldlinien.</translation>
    </message>
    <message>
        <source>Show iron filings, and sprinkle new ones by dragging on the bench</source>
        <translation>Eisenfeilspäne zeigen und durch Ziehen auf der Arbeitsfläche neue streuen</translation>
    </message>
    <message>
        <source>Iron filings</source>
        <translation>Eisenfeilspäne</translation>
    </message>
    <message>
        <source>A toggle. Shows the iron filings, which line up along the field, and turns on the shaker, so that dragging on the bench sprinkles new ones.</source>
        <translation>Ein Umschalter. Zeigt die Eisenfeilspäne, die sich längs des Feldes ausrichten, und schaltet den Streuer ein, sodass Ziehen auf der Arbeitsfläche neue streut.</translation>
    </message>
    <message>
        <source>While this is down, dragging on an empty part of the bench sprinkles filings; with the right button it wipes them away</source>
        <translation>Solange dieser Knopf gedrückt ist, streut Ziehen auf einer freien Stelle der Arbeitsfläche Eisenfeilspäne; mit der rechten Maustaste wischt es sie weg</translation>
    </message>
    <message>
        <source>Filings shaker</source>
        <translation>Feilspan-Streuer</translation>
    </message>
    <message>
        <source>A toggle, shown while iron filings are on. While it is on, dragging on an empty part of the bench sprinkles filings; dragging with the right button wipes them away.</source>
        <translation>Ein Umschalter, sichtbar solange Eisenfeilspäne an sind. Solange er an ist, streut Ziehen auf einer freien Stelle der Arbeitsfläche Feilspäne; Ziehen mit der rechten Maustaste wischt sie weg.</translation>
    </message>
    <message>
        <source>Sweep all the iron filings away</source>
        <translation>Alle Eisenfeilspäne wegfegen</translation>
    </message>
    <message>
        <source>Filings brush</source>
        <translation>Feilspan-Besen</translation>
    </message>
    <message>
        <source>Sweeps every iron filing off the bench. Shown while iron filings are on.</source>
        <translation>Fegt alle Eisenfeilspäne von der Arbeitsfläche. Sichtbar, solange Eisenfeilspäne an sind.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Neustart</translation>
    </message>
    <message>
        <source>Clear the bench and start again with a single magnet</source>
        <translation>Die Arbeitsfläche leeren und mit einem einzigen Magneten neu beginnen</translation>
    </message>
    <message>
        <source>Asks first, then clears the bench and starts again with a single bar magnet and every display off.</source>
        <translation>Fragt zuerst, leert dann die Arbeitsfläche und beginnt neu mit einem einzigen Stabmagneten und allen Darstellungen aus.</translation>
    </message>
    <message>
        <source>Labels</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <source>Mark north and south, the direction of each current and the direction of the field lines</source>
        <translation>Nord- und Südpol, die Richtung jedes Stroms und die Richtung der Feldlinien kennzeichnen</translation>
    </message>
    <message>
        <source>A toggle. Marks the north and south poles, the direction of each current and the direction of the field lines.</source>
        <translation>Ein Umschalter. Kennzeichnet Nord- und Südpole, die Richtung jedes Stroms und die Richtung der Feldlinien.</translation>
    </message>
    <message>
        <source>Probe</source>
        <translation>Sonde</translation>
    </message>
    <message>
        <source>Read the field's strength and direction at the pointer</source>
        <translation>Stärke und Richtung des Feldes am Mauszeiger messen</translation>
    </message>
    <message>
        <source>Field probe</source>
        <translation>Feldsonde</translation>
    </message>
    <message>
        <source>A toggle. Reads the field's strength and direction at the pointer and shows them beside it.</source>
        <translation>Ein Umschalter. Misst Stärke und Richtung des Feldes am Mauszeiger und zeigt sie daneben an.</translation>
    </message>
    <message>
        <source>Projector</source>
        <translation>Projektor</translation>
    </message>
    <message>
        <source>Thicker lines and stronger colours that a projector shows clearly</source>
        <translation>Dickere Linien und kräftigere Farben, die ein Projektor deutlich zeigt</translation>
    </message>
    <message>
        <source>Projector colours</source>
        <translation>Projektorfarben</translation>
    </message>
    <message>
        <source>A toggle. Draws thicker lines and stronger colours that a projector shows clearly.</source>
        <translation>Ein Umschalter. Zeichnet dickere Linien und kräftigere Farben, die ein Projektor deutlich zeigt.</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Ferrovane Help</source>
        <translation>Ferrovane-Hilfe</translation>
    </message>
    <message>
        <source>Put magnets, wires, coils, the motor and compasses on the bench and see their magnetic field in four ways. Press Escape to close this window.</source>
        <translation>Lege Magnete, Leiter, Spulen, den Motor und Kompasse auf die Arbeitsfläche und sieh dir ihr Magnetfeld auf vier Arten an. Escape schließt dieses Fenster.</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation>Knöpfe</translation>
    </message>
    <message>
        <source>What you see</source>
        <translation>Was du siehst</translation>
    </message>
    <message>
        <source>On the bench</source>
        <translation>Auf der Arbeitsfläche</translation>
    </message>
    <message>
        <source>Click</source>
        <translation>Klicken</translation>
    </message>
    <message>
        <source>Selects the object under the pointer. A click on an empty spot clears the selection, or places a compass while Compass is down.</source>
        <translation>Wählt das Objekt unter dem Mauszeiger aus. Ein Klick auf eine freie Stelle hebt die Auswahl auf oder setzt einen Kompass, solange „Kompass“ gedrückt ist.</translation>
    </message>
    <message>
        <source>Drag</source>
        <translation>Ziehen</translation>
    </message>
    <message>
        <source>Moves the selected objects. Dragging on an empty spot draws a band that selects what lies inside it.</source>
        <translation>Verschiebt die ausgewählten Objekte. Ziehen auf einer freien Stelle zieht einen Rahmen auf, der auswählt, was darin liegt.</translation>
    </message>
    <message>
        <source>Drag the round handle</source>
        <translation>Am runden Griff ziehen</translation>
    </message>
    <message>
        <source>Turns a magnet, a coil or the motor, and the other selected ones with it.</source>
        <translation>Dreht einen Magneten, eine Spule oder den Motor und die anderen ausgewählten Objekte mit.</translation>
    </message>
    <message>
        <source>Double click</source>
        <translation>Doppelklick</translation>
    </message>
    <message>
        <source>Reverses a magnet, or the current of a wire or a coil.</source>
        <translation>Polt einen Magneten um oder kehrt den Strom eines Leiters oder einer Spule um.</translation>
    </message>
    <message>
        <source>Ctrl and click</source>
        <translation>Strg und Klick</translation>
    </message>
    <message>
        <source>Adds the object to the selection.</source>
        <translation>Fügt das Objekt der Auswahl hinzu.</translation>
    </message>
    <message>
        <source>Shift and click</source>
        <translation>Umschalt und Klick</translation>
    </message>
    <message>
        <source>Takes a selected object out of the selection.</source>
        <translation>Nimmt ein ausgewähltes Objekt aus der Auswahl.</translation>
    </message>
    <message>
        <source>The bin</source>
        <translation>Der Papierkorb</translation>
    </message>
    <message>
        <source>During a long drag a bin appears in the bottom right corner: let go over it to delete what you are dragging.</source>
        <translation>Bei längerem Ziehen erscheint unten rechts ein Papierkorb: lass darüber los, um zu löschen, was du ziehst.</translation>
    </message>
    <message>
        <source>Filings</source>
        <translation>Feilspäne</translation>
    </message>
    <message>
        <source>While the shaker is down, dragging on an empty spot sprinkles iron filings; with the right button it wipes them away.</source>
        <translation>Solange der Streuer gedrückt ist, streut Ziehen auf einer freien Stelle Eisenfeilspäne; mit der rechten Maustaste wischt es sie weg.</translation>
    </message>
    <message>
        <source>Edges</source>
        <translation>Ränder</translation>
    </message>
    <message>
        <source>Nothing is lost off the bench: what you leave outside comes back to the nearest edge.</source>
        <translation>Nichts geht verloren: was du außerhalb der Arbeitsfläche loslässt, kommt an den nächsten Rand zurück.</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>Move the focus from button to button and to the bench.</source>
        <translation>Den Fokus von Knopf zu Knopf und auf die Arbeitsfläche bewegen.</translation>
    </message>
    <message>
        <source>Press the button that has the focus. On the bench, Space selects the next object.</source>
        <translation>Den Knopf mit dem Fokus drücken. Auf der Arbeitsfläche wählt die Leertaste das nächste Objekt aus.</translation>
    </message>
    <message>
        <source>Move the selection by one pixel, by ten with Shift.</source>
        <translation>Die Auswahl um ein Pixel verschieben, mit Umschalt um zehn.</translation>
    </message>
    <message>
        <source>Turn the selected magnets, wires and coils by 15 degrees one way or the other.</source>
        <translation>Die ausgewählten Magnete, Leiter und Spulen um 15 Grad in die eine oder andere Richtung drehen.</translation>
    </message>
    <message>
        <source>Delete the selection, as the bin does.</source>
        <translation>Die Auswahl löschen, wie der Papierkorb.</translation>
    </message>
    <message>
        <source>Select everything on the bench.</source>
        <translation>Alles auf der Arbeitsfläche auswählen.</translation>
    </message>
    <message>
        <source>Leave compass placing or the filings tools and clear the selection.</source>
        <translation>Das Aufstellen von Kompassen oder die Feilspan-Werkzeuge beenden und die Auswahl aufheben.</translation>
    </message>
    <message>
        <source>Open this help.</source>
        <translation>Diese Hilfe öffnen.</translation>
    </message>
    <message>
        <source>Full screen, for a projector, and back.</source>
        <translation>Vollbild, für einen Projektor, und zurück.</translation>
    </message>
</context>
<context>
    <name>Legend</name>
    <message>
        <source>Red bar</source>
        <translation>Roter Balken</translation>
    </message>
    <message>
        <source>A bar magnet. With Labels on, N marks its north end, where the field leaves it, and S its south end, where the field comes back in.</source>
        <translation>Ein Stabmagnet. Mit „Symbole“ an kennzeichnet N seinen Nordpol, wo das Feld austritt, und S seinen Südpol, wo es wieder eintritt.</translation>
    </message>
    <message>
        <source>Green knob</source>
        <translation>Grüner Knopf</translation>
    </message>
    <message>
        <source>The handle at a magnet's north end: drag it to turn the magnet. A coil or the motor is turned by either of its outer ends.</source>
        <translation>Der Griff am Nordpol eines Magneten: zieh daran, um den Magneten zu drehen. Eine Spule oder der Motor wird an einem seiner äußeren Enden gedreht.</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>Kompass</translation>
    </message>
    <message>
        <source>The needle turns to the field at its centre: the red half is its north end and points along the field, the blue half is its south end.</source>
        <translation>Die Nadel richtet sich nach dem Feld in ihrer Mitte aus: die rote Hälfte ist ihr Nordpol und zeigt in Feldrichtung, die blaue Hälfte ist ihr Südpol.</translation>
    </message>
    <message>
        <source>Red disc with +, or ⊙</source>
        <translation>Rote Scheibe mit +, oder ⊙</translation>
    </message>
    <message>
        <source>A wire whose current comes out of the page, towards you; its field circles it anticlockwise. With Labels on it is shown as ⊙, a dot in a circle (the point of an arrow coming at you).</source>
        <translation>Ein Leiter, dessen Strom aus der Zeichenebene heraus auf dich zu fließt; sein Feld umläuft ihn gegen den Uhrzeigersinn. Mit „Symbole“ an wird er als ⊙ gezeigt, ein Punkt im Kreis (die Spitze eines Pfeils, der auf dich zukommt).</translation>
    </message>
    <message>
        <source>Blue disc with −, or ⊗</source>
        <translation>Blaue Scheibe mit −, oder ⊗</translation>
    </message>
    <message>
        <source>A wire whose current goes into the page, away from you; its field circles it clockwise. With Labels on it is shown as ⊗, a cross in a circle (the tail of an arrow going away).</source>
        <translation>Ein Leiter, dessen Strom in die Zeichenebene hinein von dir weg fließt; sein Feld umläuft ihn im Uhrzeigersinn. Mit „Symbole“ an wird er als ⊗ gezeigt, ein Kreuz im Kreis (das Ende eines Pfeils, der sich entfernt).</translation>
    </message>
    <message>
        <source>Black bar with a red and a blue half</source>
        <translation>Schwarzer Balken mit einer roten und einer blauen Hälfte</translation>
    </message>
    <message>
        <source>A coil seen edge-on: the current comes out of the page at its red end and goes into it at its blue end. With Labels on, ⊙ and ⊗ mark the two ends, and N and S its two faces: the field runs through the coil from S to N. Right-hand rule: curl the fingers of your right hand along the current and your thumb points to N.</source>
        <translation>Eine Spule, von der Seite gesehen: der Strom kommt an ihrem roten Ende aus der Zeichenebene heraus und geht an ihrem blauen Ende hinein. Mit „Symbole“ an kennzeichnen ⊙ und ⊗ die beiden Enden und N und S ihre beiden Seiten: das Feld verläuft in der Spule von S nach N. Rechte-Hand-Regel: krümmst du die Finger der rechten Hand in Stromrichtung, zeigt der Daumen nach N.</translation>
    </message>
    <message>
        <source>Red and blue split ring</source>
        <translation>Rot-blauer geteilter Ring</translation>
    </message>
    <message>
        <source>The motor's commutator. The motor is a coil on an axle; the split ring reverses its current every half turn, so it keeps turning in a uniform field.</source>
        <translation>Der Kommutator des Motors. Der Motor ist eine Spule auf einer Achse; der geteilte Ring (Stromwender) kehrt ihren Strom jede halbe Umdrehung um, sodass sie sich im homogenen Feld weiterdreht.</translation>
    </message>
    <message>
        <source>Red and blue edges</source>
        <translation>Rote und blaue Ränder</translation>
    </message>
    <message>
        <source>A uniform field over the whole bench, running from the red edge to the blue edge. With Labels on, arrowheads along the edges show its direction.</source>
        <translation>Ein homogenes Feld über die ganze Arbeitsfläche, vom roten zum blauen Rand. Mit „Symbole“ an zeigen Pfeilspitzen an den Rändern seine Richtung.</translation>
    </message>
    <message>
        <source>Field lines</source>
        <translation>Feldlinien</translation>
    </message>
    <message>
        <source>Black lines along the field; where they crowd together, the field is strong. With Labels on, arrowheads show the field's direction: out of a magnet's N end, round, and back into its S end.</source>
        <translation>Schwarze Linien längs des Feldes; wo sie dicht liegen, ist das Feld stark. Mit „Symbole“ an zeigen Pfeilspitzen die Feldrichtung: aus dem Nordpol eines Magneten heraus, außen herum und in seinen Südpol zurück.</translation>
    </message>
    <message>
        <source>Green map</source>
        <translation>Grüne Karte</translation>
    </message>
    <message>
        <source>The field's strength: the brighter the green, the stronger the field, black where it is weak. The brightness grows with the logarithm of the strength, so each step is the same factor stronger.</source>
        <translation>Die Feldstärke: je heller das Grün, desto stärker das Feld, schwarz, wo es schwach ist. Die Helligkeit wächst mit dem Logarithmus der Feldstärke, sodass jede Stufe um denselben Faktor stärker ist.</translation>
    </message>
    <message>
        <source>Streaks</source>
        <translation>Striche</translation>
    </message>
    <message>
        <source>The grid: a short streak through each point of a 10-pixel grid, lying along the field there, like a tiny compass needle without its colours.</source>
        <translation>Das Gitter: ein kurzer Strich durch jeden Punkt eines 10-Pixel-Gitters, der dort in Feldrichtung liegt, wie eine winzige Kompassnadel ohne ihre Farben.</translation>
    </message>
    <message>
        <source>Filings</source>
        <translation>Feilspäne</translation>
    </message>
    <message>
        <source>Iron filings, painted on and rubbed out with the pointer: each grain lines up with the field at its place.</source>
        <translation>Eisenfeilspäne, mit dem Mauszeiger aufgestreut und weggewischt: jedes Korn richtet sich an seiner Stelle nach dem Feld aus.</translation>
    </message>
    <message>
        <source>Black and yellow dashes</source>
        <translation>Schwarz-gelbe Striche</translation>
    </message>
    <message>
        <source>The selected objects, or the rectangle being dragged to select them.</source>
        <translation>Die ausgewählten Objekte oder der Rahmen, der gerade aufgezogen wird, um sie auszuwählen.</translation>
    </message>
    <message>
        <source>Bin</source>
        <translation>Papierkorb</translation>
    </message>
    <message>
        <source>Appears at the lower right during a long drag: drop objects on it to delete them.</source>
        <translation>Erscheint bei längerem Ziehen unten rechts: Objekte, die du darauf fallen lässt, werden gelöscht.</translation>
    </message>
</context>
<context>
    <name>PresetMenu</name>
    <message>
        <source>Bar magnets - inline - opposites</source>
        <translation>Stabmagnete – in Reihe – ungleichnamige Pole</translation>
    </message>
    <message>
        <source>Bar magnets -inline - like</source>
        <translation>Stabmagnete – in Reihe – gleichnamige Pole</translation>
    </message>
    <message>
        <source>Bar magnets - parallel - opposites</source>
        <translation>Stabmagnete – parallel – ungleichnamige Pole</translation>
    </message>
    <message>
        <source>Bar magnets - parallel - Like</source>
        <translation>Stabmagnete – parallel – gleichnamige Pole</translation>
    </message>
    <message>
        <source>Bar magnet with compasses</source>
        <translation>Stabmagnet mit Kompassen</translation>
    </message>
    <message>
        <source>Wire with compasses</source>
        <translation>Leiter mit Kompassen</translation>
    </message>
    <message>
        <source>Solonoid with compasses</source>
        <translation>Zylinderspule mit Kompassen</translation>
    </message>
    <message>
        <source>Wires making a coil</source>
        <translation>Leiter bilden eine Spule</translation>
    </message>
    <message>
        <source>Wires making a solonoid</source>
        <translation>Leiter bilden eine Zylinderspule</translation>
    </message>
    <message>
        <source>Coils making a solonoid</source>
        <translation>Spulen bilden eine Zylinderspule</translation>
    </message>
    <message>
        <source>Bar magnet like the solonoids</source>
        <translation>Stabmagnet wie die Zylinderspulen</translation>
    </message>
    <message>
        <source>Motor in uniform field</source>
        <translation>Motor im homogenen Feld</translation>
    </message>
    <message>
        <source>Bar magnets moving closer</source>
        <translation>Stabmagnete ziehen sich an</translation>
    </message>
    <message>
        <source>Bar magnets moving apart</source>
        <translation>Stabmagnete stoßen sich ab</translation>
    </message>
    <message>
        <source>Wires moving in uniform field</source>
        <translation>Leiter bewegen sich im homogenen Feld</translation>
    </message>
    <message>
        <source>Motor turning in uniform field</source>
        <translation>Motor dreht sich im homogenen Feld</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über Ferrovane</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>SceneFileMenus</name>
    <message>
        <source>Ferrovane scenes (*.ferrovane);;All files (*)</source>
        <translation>Ferrovane-Versuche (*.ferrovane);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>Ö&amp;ffnen…</translation>
    </message>
    <message>
        <source>Open Scene</source>
        <translation>Versuch öffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As…</source>
        <translation>Speichern &amp;unter…</translation>
    </message>
    <message>
        <source>&amp;Export Picture…</source>
        <translation>Bild &amp;exportieren…</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>The scene cannot be opened.
%1</source>
        <translation>Der Versuch kann nicht geöffnet werden.
%1</translation>
    </message>
    <message>
        <source>The scene was not saved.
%1</source>
        <translation>Der Versuch wurde nicht gespeichert.
%1</translation>
    </message>
    <message>
        <source>Save Scene As</source>
        <translation>Versuch speichern unter</translation>
    </message>
    <message>
        <source>Export Picture</source>
        <translation>Bild exportieren</translation>
    </message>
    <message>
        <source>PNG picture (*.png);;BMP picture (*.bmp)</source>
        <translation>PNG-Bild (*.png);;BMP-Bild (*.bmp)</translation>
    </message>
    <message>
        <source>The picture was not saved.
%1: %2</source>
        <translation>Das Bild wurde nicht gespeichert.
%1: %2</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Clear Menu</source>
        <translation>Liste leeren</translation>
    </message>
</context>
<context>
    <name>SceneSummary</name>
    <message>
        <source>%1 bar magnet</source>
        <translation>%1 Stabmagnet</translation>
    </message>
    <message>
        <source>%1 bar magnets</source>
        <translation>%1 Stabmagnete</translation>
    </message>
    <message>
        <source>%1 wire</source>
        <translation>%1 Leiter</translation>
    </message>
    <message>
        <source>%1 wires</source>
        <translation>%1 Leiter</translation>
    </message>
    <message>
        <source>%1 coil</source>
        <translation>%1 Spule</translation>
    </message>
    <message>
        <source>%1 coils</source>
        <translation>%1 Spulen</translation>
    </message>
    <message>
        <source>%1 motor</source>
        <translation>%1 Motor</translation>
    </message>
    <message>
        <source>%1 motors</source>
        <translation>%1 Motoren</translation>
    </message>
    <message>
        <source>%1 compass</source>
        <translation>%1 Kompass</translation>
    </message>
    <message>
        <source>%1 compasses</source>
        <translation>%1 Kompasse</translation>
    </message>
    <message>
        <source>a uniform field</source>
        <translation>ein homogenes Feld</translation>
    </message>
    <message>
        <source>%1 selected</source>
        <translation>%1 ausgewählt</translation>
    </message>
    <message>
        <source>empty bench</source>
        <translation>leere Arbeitsfläche</translation>
    </message>
    <message>
        <source>field lines</source>
        <translation>Feldlinien</translation>
    </message>
    <message>
        <source>strength map</source>
        <translation>Feldstärkekarte</translation>
    </message>
    <message>
        <source>grid</source>
        <translation>Feldgitter</translation>
    </message>
    <message>
        <source>iron filings</source>
        <translation>Eisenfeilspäne</translation>
    </message>
    <message>
        <source>%1 on</source>
        <translation>%1 an</translation>
    </message>
    <message>
        <source>field not shown</source>
        <translation>Feld nicht dargestellt</translation>
    </message>
    <message>
        <source>motion on</source>
        <translation>Bewegung an</translation>
    </message>
    <message>
        <source>motion off</source>
        <translation>Bewegung aus</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>; </source>
        <translation>; </translation>
    </message>
    <message>
        <source>Bench</source>
        <translation>Arbeitsfläche</translation>
    </message>
</context>
<context>
    <name>TWindowModel</name>
    <message>
        <source>Picture copied to the clipboard</source>
        <translation>Bild in die Zwischenablage kopiert</translation>
    </message>
    <message>
        <source>Nothing copied: the bench has no pixels</source>
        <translation>Nichts kopiert: die Arbeitsfläche hat keine Pixel</translation>
    </message>
    <message>
        <source>Are you sure you want to reset everything?</source>
        <translation>Wirklich alles zurücksetzen?</translation>
    </message>
</context>
<context>
    <name>ViewMenu</name>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>&amp;Vergrößern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>&amp;Originalgröße</translation>
    </message>
    <message>
        <source>&amp;100 %</source>
        <translation>&amp;100 %</translation>
    </message>
    <message>
        <source>1&amp;50 %</source>
        <translation>1&amp;50 %</translation>
    </message>
    <message>
        <source>&amp;200 %</source>
        <translation>&amp;200 %</translation>
    </message>
    <message>
        <source>&amp;Labels</source>
        <translation>&amp;Symbole</translation>
    </message>
    <message>
        <source>Field &amp;Probe</source>
        <translation>Feld&amp;sonde</translation>
    </message>
    <message>
        <source>Pro&amp;jector Colours</source>
        <translation>&amp;Projektorfarben</translation>
    </message>
    <message>
        <source>&amp;Full Speed</source>
        <translation>&amp;Volle Geschwindigkeit</translation>
    </message>
    <message>
        <source>&amp;Half Speed</source>
        <translation>&amp;Halbe Geschwindigkeit</translation>
    </message>
    <message>
        <source>&amp;Quarter Speed</source>
        <translation>V&amp;iertel Geschwindigkeit</translation>
    </message>
</context>
</TS>
