A Ghost Story
Ella and her little brother Sam spent the summer holidays with their Aunt Rose. She lived in an old stone house by the sea. The house had tall windows, a long dark staircase and a big clock that ticked loudly in the hall.
On the first evening, Aunt Rose made pancakes for dinner. Then she told them about the Grey Lady.
"She lived in this house two hundred years ago," said Aunt Rose. "Some people say she still walks through the rooms at midnight."
Sam laughed, but he did not laugh very loudly.
That night the wind was so loud that Ella could not sleep. The windows rattled. At last she closed her eyes.
Suddenly someone pulled her arm. It was Sam. His face was as white as milk.
"Listen!" he whispered. "There's someone downstairs."
Ella listened. In the hall, the old clock struck twelve. Then she heard a soft sound: click, clink, click.
"It's the Grey Lady," said Sam.
"There's no such thing as ghosts," said Ella. But her voice was not very brave. She took the torch from the table next to her bed, and they walked slowly down the stairs. The steps creaked under their feet.
There was a thin line of light under the kitchen door. Ella pushed the door open.
A tall white shape stood by the open fridge. It wore a long white dress, and it had a strange green face.
Sam screamed. The shape screamed too. Something fell on the floor with a crash.
Then the light came on. It was Aunt Rose! She wore her long white dressing gown, and her face was covered in thick green cream. On the floor lay a plate and a piece of chocolate cake.
"Oh dear," said Aunt Rose. "You caught me. I always get hungry at night."
"But why is your face green?" asked Sam.
"It's a face mask. It's good for the skin," said Aunt Rose, and she began to laugh. Soon all three of them were laughing.
They sat down at the kitchen table and ate the rest of the cake together.
The next morning Aunt Rose looked at the empty cake tin. "Goodness," she said with a smile. "The Grey Lady must be very hungry this year."
