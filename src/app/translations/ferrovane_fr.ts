<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AboutWindow</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Free software for the classroom: use, copy, change and share it freely. It comes without any warranty.</source>
        <translation>Logiciel libre pour la classe : utilisez-le, copiez-le, modifiez-le et partagez-le librement. Il est fourni sans aucune garantie.</translation>
    </message>
</context>
<context>
    <name>ControlTable</name>
    <message>
        <source>Presets</source>
        <translation>Exemples</translation>
    </message>
    <message>
        <source>Set up one of the ready-made demonstrations</source>
        <translation>Mettre en place l'une des expériences toutes prêtes</translation>
    </message>
    <message>
        <source>Opens the menu of ready-made demonstrations: pairs of magnets, compasses round a magnet, a wire or a coil, wires and coils making a solenoid, the motor and scenes that move. The menu also holds the View settings and About.</source>
        <translation>Ouvre le menu des expériences toutes prêtes : paires d'aimants, boussoles autour d'un aimant, d'un fil ou d'une bobine, fils et bobines formant un solénoïde, le moteur et des scènes en mouvement. Le menu contient aussi les réglages d'affichage et « À propos ».</translation>
    </message>
    <message>
        <source>Magnet  </source>
        <translation>Aimant</translation>
    </message>
    <message>
        <source>Put a bar magnet somewhere on the bench</source>
        <translation>Poser un aimant droit quelque part sur le plan de travail</translation>
    </message>
    <message>
        <source>Add bar magnet</source>
        <translation>Ajouter un aimant droit</translation>
    </message>
    <message>
        <source>Puts a new bar magnet at a random place on the bench.</source>
        <translation>Pose un nouvel aimant droit à un endroit quelconque du plan de travail.</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>Boussole</translation>
    </message>
    <message>
        <source>While this is down, a click on an empty spot of the bench places a compass there</source>
        <translation>Tant que ce bouton est enfoncé, un clic sur un endroit libre du plan de travail y place une boussole</translation>
    </message>
    <message>
        <source>Place compasses</source>
        <translation>Placer des boussoles</translation>
    </message>
    <message>
        <source>A toggle. While it is on, each click on an empty spot of the bench places a compass there; any other button, or Escape, turns it off.</source>
        <translation>Un interrupteur. Tant qu'il est activé, chaque clic sur un endroit libre du plan de travail y place une boussole ; tout autre bouton, ou Échap, le désactive.</translation>
    </message>
    <message>
        <source>Wire       </source>
        <translation>Fil</translation>
    </message>
    <message>
        <source>Put a straight wire on the bench, its current coming out of the screen</source>
        <translation>Poser un fil rectiligne sur le plan de travail, son courant sortant de l'écran</translation>
    </message>
    <message>
        <source>Add wire</source>
        <translation>Ajouter un fil</translation>
    </message>
    <message>
        <source>Puts a straight wire at a random place on the bench, seen end-on, its current coming out of the screen.</source>
        <translation>Pose un fil rectiligne à un endroit quelconque du plan de travail, vu en bout, son courant sortant de l'écran.</translation>
    </message>
    <message>
        <source>Coil         </source>
        <translation>Bobine</translation>
    </message>
    <message>
        <source>Put a coil, seen edge-on, on the bench</source>
        <translation>Poser une bobine, vue de profil, sur le plan de travail</translation>
    </message>
    <message>
        <source>Add coil</source>
        <translation>Ajouter une bobine</translation>
    </message>
    <message>
        <source>Puts a coil, seen edge-on, at a random place on the bench.</source>
        <translation>Pose une bobine, vue de profil, à un endroit quelconque du plan de travail.</translation>
    </message>
    <message>
        <source>Motor       </source>
        <translation>Moteur</translation>
    </message>
    <message>
        <source>Put the motor's coil on the bench</source>
        <translation>Poser le cadre du moteur sur le plan de travail</translation>
    </message>
    <message>
        <source>Add motor coil</source>
        <translation>Ajouter le cadre du moteur</translation>
    </message>
    <message>
        <source>Puts the motor's coil on the bench. In a uniform field, with motion on, it turns.</source>
        <translation>Pose le cadre du moteur sur le plan de travail. Dans un champ uniforme, mouvement activé, il tourne.</translation>
    </message>
    <message>
        <source>Uniform  </source>
        <translation>Uniforme</translation>
    </message>
    <message>
        <source>Lay an even field across the whole bench, or take it away</source>
        <translation>Étendre un champ uniforme sur tout le plan de travail, ou le retirer</translation>
    </message>
    <message>
        <source>Uniform field</source>
        <translation>Champ uniforme</translation>
    </message>
    <message>
        <source>A toggle. Lays an even field across the whole bench, or takes it away.</source>
        <translation>Un interrupteur. Étend un champ uniforme sur tout le plan de travail, ou le retire.</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Inverser</translation>
    </message>
    <message>
        <source>Turn the even field round</source>
        <translation>Inverser le sens du champ uniforme</translation>
    </message>
    <message>
        <source>Reverse uniform field</source>
        <translation>Inverser le champ uniforme</translation>
    </message>
    <message>
        <source>Turns the even field round, so that it points the other way. Shown only while there is a uniform field.</source>
        <translation>Inverse le champ uniforme, qui pointe alors dans l'autre sens. Visible seulement tant qu'il y a un champ uniforme.</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Bouger</translation>
    </message>
    <message>
        <source>Let the forces push, pull and turn the magnets, wires and coils</source>
        <translation>Laisser les forces repousser, attirer et faire tourner les aimants, les fils et les bobines</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Mouvement</translation>
    </message>
    <message>
        <source>A toggle. While it is on, the forces between the magnets, wires and coils push, pull and turn them, and the motor spins.</source>
        <translation>Un interrupteur. Tant qu'il est activé, les forces entre les aimants, les fils et les bobines les repoussent, les attirent et les font tourner, et le moteur tourne.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copy the picture of the bench to the clipboard</source>
        <translation>Copier l'image du plan de travail dans le presse-papiers</translation>
    </message>
    <message>
        <source>Copy picture</source>
        <translation>Copier l'image</translation>
    </message>
    <message>
        <source>Copies the picture of the bench to the clipboard, ready to paste into other programs.</source>
        <translation>Copie l'image du plan de travail dans le presse-papiers, prête à être collée dans d'autres programmes.</translation>
    </message>
    <message>
        <source>Show the field as a grid of short streaks</source>
        <translation>Montrer le champ par une grille de petits traits</translation>
    </message>
    <message>
        <source>Field grid</source>
        <translation>Grille du champ</translation>
    </message>
    <message>
        <source>A toggle. Shows the field as a grid of short streaks, each pointing along the field where it stands.</source>
        <translation>Un interrupteur. Montre le champ par une grille de petits traits, chacun orienté selon le champ là où il se trouve.</translation>
    </message>
    <message>
        <source>Show how strong the field is: the brighter the green, the stronger</source>
        <translation>Montrer l'intensité du champ : plus le vert est clair, plus le champ est intense</translation>
    </message>
    <message>
        <source>Field-strength map</source>
        <translation>Carte de l'intensité du champ</translation>
    </message>
    <message>
        <source>A toggle. Shades the bench green by the strength of the field: the brighter the green, the stronger the field.</source>
        <translation>Un interrupteur. Colore le plan de travail en vert selon l'intensité du champ : plus le vert est clair, plus le champ est intense.</translation>
    </message>
    <message>
        <source>Draw the field lines</source>
        <translation>Tracer les lignes de champ</translation>
    </message>
    <message>
        <source>Field lines</source>
        <translation>Lignes de champ</translation>
    </message>
    <message>
        <source>A toggle. Draws the field lines.</source>
        <translation>Un interrupteur. Trace les lignes de champ.</translation>
    </message>
    <message>
        <source>Show iron filings, and sprinkle new ones by dragging on the bench</source>
        <translation>Montrer la limaille de fer, et en saupoudrer davantage en faisant glisser sur le plan de travail</translation>
    </message>
    <message>
        <source>Iron filings</source>
        <translation>Limaille de fer</translation>
    </message>
    <message>
        <source>A toggle. Shows the iron filings, which line up along the field, and turns on the shaker, so that dragging on the bench sprinkles new ones.</source>
        <translation>Un interrupteur. Montre la limaille de fer, qui s'aligne selon le champ, et active la salière, de sorte que faire glisser sur le plan de travail en saupoudre davantage.</translation>
    </message>
    <message>
        <source>While this is down, dragging on an empty part of the bench sprinkles filings; with the right button it wipes them away</source>
        <translation>Tant que ce bouton est enfoncé, faire glisser sur une partie libre du plan de travail saupoudre de la limaille ; avec le bouton droit, cela l'efface</translation>
    </message>
    <message>
        <source>Filings shaker</source>
        <translation>Salière à limaille</translation>
    </message>
    <message>
        <source>A toggle, shown while iron filings are on. While it is on, dragging on an empty part of the bench sprinkles filings; dragging with the right button wipes them away.</source>
        <translation>Un interrupteur, visible tant que la limaille de fer est affichée. Tant qu'il est activé, faire glisser sur une partie libre du plan de travail saupoudre de la limaille ; faire glisser avec le bouton droit l'efface.</translation>
    </message>
    <message>
        <source>Sweep all the iron filings away</source>
        <translation>Balayer toute la limaille de fer</translation>
    </message>
    <message>
        <source>Filings brush</source>
        <translation>Balai à limaille</translation>
    </message>
    <message>
        <source>Sweeps every iron filing off the bench. Shown while iron filings are on.</source>
        <translation>Balaie toute la limaille de fer du plan de travail. Visible tant que la limaille de fer est affichée.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Clear the bench and start again with a single magnet</source>
        <translation>Vider le plan de travail et recommencer avec un seul aimant</translation>
    </message>
    <message>
        <source>Asks first, then clears the bench and starts again with a single bar magnet and every display off.</source>
        <translation>Demande d'abord, puis vide le plan de travail et recommence avec un seul aimant droit et tous les affichages désactivés.</translation>
    </message>
    <message>
        <source>Labels</source>
        <translation>Repères</translation>
    </message>
    <message>
        <source>Mark north and south, the direction of each current and the direction of the field lines</source>
        <translation>Marquer le nord et le sud, le sens de chaque courant et le sens des lignes de champ</translation>
    </message>
    <message>
        <source>A toggle. Marks the north and south poles, the direction of each current and the direction of the field lines.</source>
        <translation>Un interrupteur. Marque les pôles nord et sud, le sens de chaque courant et le sens des lignes de champ.</translation>
    </message>
    <message>
        <source>Probe</source>
        <translation>Sonde</translation>
    </message>
    <message>
        <source>Read the field's strength and direction at the pointer</source>
        <translation>Mesurer l'intensité et la direction du champ sous le pointeur</translation>
    </message>
    <message>
        <source>Field probe</source>
        <translation>Sonde de champ</translation>
    </message>
    <message>
        <source>A toggle. Reads the field's strength and direction at the pointer and shows them beside it.</source>
        <translation>Un interrupteur. Mesure l'intensité et la direction du champ sous le pointeur et les affiche à côté.</translation>
    </message>
    <message>
        <source>Projector</source>
        <translation>Projecteur</translation>
    </message>
    <message>
        <source>Thicker lines and stronger colours that a projector shows clearly</source>
        <translation>Des traits plus épais et des couleurs plus vives, qu'un projecteur montre nettement</translation>
    </message>
    <message>
        <source>Projector colours</source>
        <translation>Couleurs pour projecteur</translation>
    </message>
    <message>
        <source>A toggle. Draws thicker lines and stronger colours that a projector shows clearly.</source>
        <translation>Un interrupteur. Trace des traits plus épais et des couleurs plus vives, qu'un projecteur montre nettement.</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Ferrovane Help</source>
        <translation>Aide de Ferrovane</translation>
    </message>
    <message>
        <source>Put magnets, wires, coils, the motor and compasses on the bench and see their magnetic field in four ways. Press Escape to close this window.</source>
        <translation>Pose des aimants, des fils, des bobines, le moteur et des boussoles sur le plan de travail et observe leur champ magnétique de quatre façons. Échap ferme cette fenêtre.</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation>Boutons</translation>
    </message>
    <message>
        <source>What you see</source>
        <translation>Ce que tu vois</translation>
    </message>
    <message>
        <source>On the bench</source>
        <translation>Sur le plan de travail</translation>
    </message>
    <message>
        <source>Click</source>
        <translation>Clic</translation>
    </message>
    <message>
        <source>Selects the object under the pointer. A click on an empty spot clears the selection, or places a compass while Compass is down.</source>
        <translation>Sélectionne l'objet sous le pointeur. Un clic sur un endroit libre annule la sélection, ou place une boussole tant que « Boussole » est enfoncé.</translation>
    </message>
    <message>
        <source>Drag</source>
        <translation>Glisser</translation>
    </message>
    <message>
        <source>Moves the selected objects. Dragging on an empty spot draws a band that selects what lies inside it.</source>
        <translation>Déplace les objets sélectionnés. Glisser sur un endroit libre trace un cadre qui sélectionne ce qu'il contient.</translation>
    </message>
    <message>
        <source>Drag the round handle</source>
        <translation>Tirer la poignée ronde</translation>
    </message>
    <message>
        <source>Turns a magnet, a coil or the motor, and the other selected ones with it.</source>
        <translation>Fait tourner un aimant, une bobine ou le moteur, et les autres objets sélectionnés avec lui.</translation>
    </message>
    <message>
        <source>Double click</source>
        <translation>Double clic</translation>
    </message>
    <message>
        <source>Reverses a magnet, or the current of a wire or a coil.</source>
        <translation>Inverse un aimant, ou le courant d'un fil ou d'une bobine.</translation>
    </message>
    <message>
        <source>Ctrl and click</source>
        <translation>Ctrl et clic</translation>
    </message>
    <message>
        <source>Adds the object to the selection.</source>
        <translation>Ajoute l'objet à la sélection.</translation>
    </message>
    <message>
        <source>Shift and click</source>
        <translation>Maj et clic</translation>
    </message>
    <message>
        <source>Takes a selected object out of the selection.</source>
        <translation>Retire un objet sélectionné de la sélection.</translation>
    </message>
    <message>
        <source>The bin</source>
        <translation>La corbeille</translation>
    </message>
    <message>
        <source>During a long drag a bin appears in the bottom right corner: let go over it to delete what you are dragging.</source>
        <translation>Pendant un long glisser, une corbeille apparaît en bas à droite : relâche au-dessus pour supprimer ce que tu déplaces.</translation>
    </message>
    <message>
        <source>Filings</source>
        <translation>Limaille</translation>
    </message>
    <message>
        <source>While the shaker is down, dragging on an empty spot sprinkles iron filings; with the right button it wipes them away.</source>
        <translation>Tant que la salière est enfoncée, glisser sur un endroit libre saupoudre de la limaille de fer ; avec le bouton droit, cela l'efface.</translation>
    </message>
    <message>
        <source>Edges</source>
        <translation>Bords</translation>
    </message>
    <message>
        <source>Nothing is lost off the bench: what you leave outside comes back to the nearest edge.</source>
        <translation>Rien ne se perd : ce que tu laisses hors du plan de travail revient au bord le plus proche.</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Touches</translation>
    </message>
    <message>
        <source>Move the focus from button to button and to the bench.</source>
        <translation>Déplacer le focus de bouton en bouton et vers le plan de travail.</translation>
    </message>
    <message>
        <source>Press the button that has the focus. On the bench, Space selects the next object.</source>
        <translation>Appuyer sur le bouton qui a le focus. Sur le plan de travail, Espace sélectionne l'objet suivant.</translation>
    </message>
    <message>
        <source>Move the selection by one pixel, by ten with Shift.</source>
        <translation>Déplacer la sélection d'un pixel, de dix avec Maj.</translation>
    </message>
    <message>
        <source>Turn the selected magnets, wires and coils by 15 degrees one way or the other.</source>
        <translation>Faire tourner les aimants, fils et bobines sélectionnés de 15 degrés dans un sens ou dans l'autre.</translation>
    </message>
    <message>
        <source>Delete the selection, as the bin does.</source>
        <translation>Supprimer la sélection, comme la corbeille.</translation>
    </message>
    <message>
        <source>Select everything on the bench.</source>
        <translation>Tout sélectionner sur le plan de travail.</translation>
    </message>
    <message>
        <source>Leave compass placing or the filings tools and clear the selection.</source>
        <translation>Quitter le placement de boussoles ou les outils de limaille et annuler la sélection.</translation>
    </message>
    <message>
        <source>Open this help.</source>
        <translation>Ouvrir cette aide.</translation>
    </message>
    <message>
        <source>Full screen, for a projector, and back.</source>
        <translation>Plein écran, pour un projecteur, et retour.</translation>
    </message>
</context>
<context>
    <name>Legend</name>
    <message>
        <source>Red bar</source>
        <translation>Barre rouge</translation>
    </message>
    <message>
        <source>A bar magnet. With Labels on, N marks its north end, where the field leaves it, and S its south end, where the field comes back in.</source>
        <translation>Un aimant droit. Avec « Repères » activé, N marque son pôle nord, d'où sort le champ, et S son pôle sud, où il rentre.</translation>
    </message>
    <message>
        <source>Green knob</source>
        <translation>Bouton vert</translation>
    </message>
    <message>
        <source>The handle at a magnet's north end: drag it to turn the magnet. A coil or the motor is turned by either of its outer ends.</source>
        <translation>La poignée au pôle nord d'un aimant : tire-la pour faire tourner l'aimant. Une bobine ou le moteur se tourne par l'une de ses extrémités.</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>Boussole</translation>
    </message>
    <message>
        <source>The needle turns to the field at its centre: the red half is its north end and points along the field, the blue half is its south end.</source>
        <translation>L'aiguille s'oriente selon le champ en son centre : la moitié rouge est son pôle nord et pointe dans le sens du champ, la moitié bleue est son pôle sud.</translation>
    </message>
    <message>
        <source>Red disc with +, or ⊙</source>
        <translation>Disque rouge avec +, ou ⊙</translation>
    </message>
    <message>
        <source>A wire whose current comes out of the page, towards you; its field circles it anticlockwise. With Labels on it is shown as ⊙, a dot in a circle (the point of an arrow coming at you).</source>
        <translation>Un fil dont le courant sort de la page, vers toi ; son champ tourne autour de lui dans le sens inverse des aiguilles d'une montre. Avec « Repères » activé, il est montré par ⊙, un point dans un cercle (la pointe d'une flèche qui vient vers toi).</translation>
    </message>
    <message>
        <source>Blue disc with −, or ⊗</source>
        <translation>Disque bleu avec −, ou ⊗</translation>
    </message>
    <message>
        <source>A wire whose current goes into the page, away from you; its field circles it clockwise. With Labels on it is shown as ⊗, a cross in a circle (the tail of an arrow going away).</source>
        <translation>Un fil dont le courant entre dans la page, en s'éloignant de toi ; son champ tourne autour de lui dans le sens des aiguilles d'une montre. Avec « Repères » activé, il est montré par ⊗, une croix dans un cercle (l'empennage d'une flèche qui s'éloigne).</translation>
    </message>
    <message>
        <source>Black bar with a red and a blue half</source>
        <translation>Barre noire à moitié rouge, à moitié bleue</translation>
    </message>
    <message>
        <source>A coil seen edge-on: the current comes out of the page at its red end and goes into it at its blue end. With Labels on, ⊙ and ⊗ mark the two ends, and N and S its two faces: the field runs through the coil from S to N. Right-hand rule: curl the fingers of your right hand along the current and your thumb points to N.</source>
        <translation>Une bobine vue de profil : le courant sort de la page à son extrémité rouge et y rentre à son extrémité bleue. Avec « Repères » activé, ⊙ et ⊗ marquent les deux extrémités, et N et S ses deux faces : le champ traverse la bobine de S vers N. Règle de la main droite : les doigts de la main droite enroulés dans le sens du courant, le pouce indique N.</translation>
    </message>
    <message>
        <source>Red and blue split ring</source>
        <translation>Bague fendue rouge et bleue</translation>
    </message>
    <message>
        <source>The motor's commutator. The motor is a coil on an axle; the split ring reverses its current every half turn, so it keeps turning in a uniform field.</source>
        <translation>Le collecteur du moteur. Le moteur est une bobine sur un axe ; la bague fendue inverse son courant à chaque demi-tour, si bien qu'elle continue de tourner dans un champ uniforme.</translation>
    </message>
    <message>
        <source>Red and blue edges</source>
        <translation>Bords rouge et bleu</translation>
    </message>
    <message>
        <source>A uniform field over the whole bench, running from the red edge to the blue edge. With Labels on, arrowheads along the edges show its direction.</source>
        <translation>Un champ uniforme sur tout le plan de travail, du bord rouge vers le bord bleu. Avec « Repères » activé, des pointes de flèche le long des bords indiquent son sens.</translation>
    </message>
    <message>
        <source>Field lines</source>
        <translation>Lignes de champ</translation>
    </message>
    <message>
        <source>Black lines along the field; where they crowd together, the field is strong. With Labels on, arrowheads show the field's direction: out of a magnet's N end, round, and back into its S end.</source>
        <translation>Des lignes noires le long du champ ; là où elles se resserrent, le champ est intense. Avec « Repères » activé, des pointes de flèche montrent le sens du champ : il sort du pôle N d'un aimant, fait le tour et rentre par son pôle S.</translation>
    </message>
    <message>
        <source>Green map</source>
        <translation>Carte verte</translation>
    </message>
    <message>
        <source>The field's strength: the brighter the green, the stronger the field, black where it is weak. The brightness grows with the logarithm of the strength, so each step is the same factor stronger.</source>
        <translation>L'intensité du champ : plus le vert est clair, plus le champ est intense, noir là où il est faible. La luminosité croît avec le logarithme de l'intensité, de sorte que chaque palier est plus intense du même facteur.</translation>
    </message>
    <message>
        <source>Streaks</source>
        <translation>Traits</translation>
    </message>
    <message>
        <source>The grid: a short streak through each point of a 10-pixel grid, lying along the field there, like a tiny compass needle without its colours.</source>
        <translation>La grille : un petit trait par chaque point d'une grille de 10 pixels, orienté selon le champ à cet endroit, comme une minuscule aiguille de boussole sans ses couleurs.</translation>
    </message>
    <message>
        <source>Filings</source>
        <translation>Limaille</translation>
    </message>
    <message>
        <source>Iron filings, painted on and rubbed out with the pointer: each grain lines up with the field at its place.</source>
        <translation>De la limaille de fer, saupoudrée et effacée avec le pointeur : chaque grain s'aligne sur le champ là où il se trouve.</translation>
    </message>
    <message>
        <source>Black and yellow dashes</source>
        <translation>Tirets noirs et jaunes</translation>
    </message>
    <message>
        <source>The selected objects, or the rectangle being dragged to select them.</source>
        <translation>Les objets sélectionnés, ou le cadre en train d'être tracé pour les sélectionner.</translation>
    </message>
    <message>
        <source>Bin</source>
        <translation>Corbeille</translation>
    </message>
    <message>
        <source>Appears at the lower right during a long drag: drop objects on it to delete them.</source>
        <translation>Apparaît en bas à droite pendant un long glisser : dépose des objets dessus pour les supprimer.</translation>
    </message>
</context>
<context>
    <name>PresetMenu</name>
    <message>
        <source>Bar magnets - inline - opposites</source>
        <translation>Aimants droits – alignés – pôles contraires</translation>
    </message>
    <message>
        <source>Bar magnets -inline - like</source>
        <translation>Aimants droits – alignés – pôles de même nom</translation>
    </message>
    <message>
        <source>Bar magnets - parallel - opposites</source>
        <translation>Aimants droits – parallèles – pôles contraires</translation>
    </message>
    <message>
        <source>Bar magnets - parallel - Like</source>
        <translation>Aimants droits – parallèles – pôles de même nom</translation>
    </message>
    <message>
        <source>Bar magnet with compasses</source>
        <translation>Aimant droit et boussoles</translation>
    </message>
    <message>
        <source>Wire with compasses</source>
        <translation>Fil et boussoles</translation>
    </message>
    <message>
        <source>Solonoid with compasses</source>
        <translation>Solénoïde et boussoles</translation>
    </message>
    <message>
        <source>Wires making a coil</source>
        <translation>Des fils formant une bobine</translation>
    </message>
    <message>
        <source>Wires making a solonoid</source>
        <translation>Des fils formant un solénoïde</translation>
    </message>
    <message>
        <source>Coils making a solonoid</source>
        <translation>Des bobines formant un solénoïde</translation>
    </message>
    <message>
        <source>Bar magnet like the solonoids</source>
        <translation>Aimant droit comme les solénoïdes</translation>
    </message>
    <message>
        <source>Motor in uniform field</source>
        <translation>Moteur dans un champ uniforme</translation>
    </message>
    <message>
        <source>Bar magnets moving closer</source>
        <translation>Aimants droits qui s'attirent</translation>
    </message>
    <message>
        <source>Bar magnets moving apart</source>
        <translation>Aimants droits qui se repoussent</translation>
    </message>
    <message>
        <source>Wires moving in uniform field</source>
        <translation>Fils en mouvement dans un champ uniforme</translation>
    </message>
    <message>
        <source>Motor turning in uniform field</source>
        <translation>Moteur qui tourne dans un champ uniforme</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos de Ferrovane</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>SceneFileMenus</name>
    <message>
        <source>Ferrovane scenes (*.ferrovane);;All files (*)</source>
        <translation>Scènes Ferrovane (*.ferrovane);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>&amp;Ouvrir…</translation>
    </message>
    <message>
        <source>Open Scene</source>
        <translation>Ouvrir une scène</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Save &amp;As…</source>
        <translation>Enregistrer &amp;sous…</translation>
    </message>
    <message>
        <source>&amp;Export Picture…</source>
        <translation>&amp;Exporter l'image…</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Annuler : %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Rétablir : %1</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Enregistrer les modifications de %1 ?</translation>
    </message>
    <message>
        <source>The scene cannot be opened.
%1</source>
        <translation>La scène ne peut pas être ouverte.
%1</translation>
    </message>
    <message>
        <source>The scene was not saved.
%1</source>
        <translation>La scène n'a pas été enregistrée.
%1</translation>
    </message>
    <message>
        <source>Save Scene As</source>
        <translation>Enregistrer la scène sous</translation>
    </message>
    <message>
        <source>Export Picture</source>
        <translation>Exporter l'image</translation>
    </message>
    <message>
        <source>PNG picture (*.png);;BMP picture (*.bmp)</source>
        <translation>Image PNG (*.png);;Image BMP (*.bmp)</translation>
    </message>
    <message>
        <source>The picture was not saved.
%1: %2</source>
        <translation>L'image n'a pas été enregistrée.
%1 : %2</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>Ouvrir un fichier &amp;récent</translation>
    </message>
    <message>
        <source>Clear Menu</source>
        <translation>Effacer la liste</translation>
    </message>
</context>
<context>
    <name>SceneSummary</name>
    <message>
        <source>%1 bar magnet</source>
        <translation>%1 aimant droit</translation>
    </message>
    <message>
        <source>%1 bar magnets</source>
        <translation>%1 aimants droits</translation>
    </message>
    <message>
        <source>%1 wire</source>
        <translation>%1 fil</translation>
    </message>
    <message>
        <source>%1 wires</source>
        <translation>%1 fils</translation>
    </message>
    <message>
        <source>%1 coil</source>
        <translation>%1 bobine</translation>
    </message>
    <message>
        <source>%1 coils</source>
        <translation>%1 bobines</translation>
    </message>
    <message>
        <source>%1 motor</source>
        <translation>%1 moteur</translation>
    </message>
    <message>
        <source>%1 motors</source>
        <translation>%1 moteurs</translation>
    </message>
    <message>
        <source>%1 compass</source>
        <translation>%1 boussole</translation>
    </message>
    <message>
        <source>%1 compasses</source>
        <translation>%1 boussoles</translation>
    </message>
    <message>
        <source>a uniform field</source>
        <translation>un champ uniforme</translation>
    </message>
    <message>
        <source>%1 selected</source>
        <translation>%1 sélectionné(s)</translation>
    </message>
    <message>
        <source>empty bench</source>
        <translation>plan de travail vide</translation>
    </message>
    <message>
        <source>field lines</source>
        <translation>lignes de champ</translation>
    </message>
    <message>
        <source>strength map</source>
        <translation>carte d'intensité</translation>
    </message>
    <message>
        <source>grid</source>
        <translation>grille</translation>
    </message>
    <message>
        <source>iron filings</source>
        <translation>limaille de fer</translation>
    </message>
    <message>
        <source>%1 on</source>
        <translation>affichage : %1</translation>
    </message>
    <message>
        <source>field not shown</source>
        <translation>champ non affiché</translation>
    </message>
    <message>
        <source>motion on</source>
        <translation>mouvement activé</translation>
    </message>
    <message>
        <source>motion off</source>
        <translation>mouvement désactivé</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source> and </source>
        <translation> et </translation>
    </message>
    <message>
        <source>; </source>
        <translation> ; </translation>
    </message>
    <message>
        <source>Bench</source>
        <translation>Plan de travail</translation>
    </message>
</context>
<context>
    <name>TWindowModel</name>
    <message>
        <source>Picture copied to the clipboard</source>
        <translation>Image copiée dans le presse-papiers</translation>
    </message>
    <message>
        <source>Nothing copied: the bench has no pixels</source>
        <translation>Rien n'a été copié : le plan de travail n'a aucun pixel</translation>
    </message>
    <message>
        <source>Are you sure you want to reset everything?</source>
        <translation>Voulez-vous vraiment tout réinitialiser ?</translation>
    </message>
</context>
<context>
    <name>ViewMenu</name>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Zoom &amp;avant</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Zoom a&amp;rrière</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>Taille &amp;réelle</translation>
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
        <translation>&amp;Repères</translation>
    </message>
    <message>
        <source>Field &amp;Probe</source>
        <translation>&amp;Sonde de champ</translation>
    </message>
    <message>
        <source>Pro&amp;jector Colours</source>
        <translation>Couleurs pour &amp;projecteur</translation>
    </message>
    <message>
        <source>&amp;Full Speed</source>
        <translation>&amp;Vitesse normale</translation>
    </message>
    <message>
        <source>&amp;Half Speed</source>
        <translation>&amp;Demi-vitesse</translation>
    </message>
    <message>
        <source>&amp;Quarter Speed</source>
        <translation>&amp;Quart de vitesse</translation>
    </message>
</context>
</TS>
